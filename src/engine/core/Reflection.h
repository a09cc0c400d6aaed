#pragma once
// Field reflection for components and plain data structs, so templates can set them by name.
//
// A type lists its fields once in a static Reflect function:
//
//   struct Pin : Component {
//     float speed = 1;  Ref<Transform> target;  PinKind kind = PinKind::Normal;
//     template <class B> static void Reflect(B& b) {
//       b.Field("speed", &Pin::speed);
//       b.Field("target", &Pin::target);
//       b.Field("kind", &Pin::kind);
//     }
//   };
//
// A derived type calls its base's Reflect first. Supported field types: bool, int, float,
// double, std::string, enums with a NamesOf(E) table, Vec2, Color, Rect, std::vector of
// these, Ref<GameObject>/Ref<Transform>/Ref<AnyComponent> (a path inside the template),
// TemplateRef (another template's resource path), and structs that have Reflect themselves.

#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

using Json = nlohmann::json;

class GameObject;
class Transform;
class Component;

// The resource path of another template, checked at load.
struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

// Name table of an enum, found by argument-dependent lookup:
//   inline const EnumNames<PinKind>& NamesOf(PinKind) { static const EnumNames<PinKind> n{
//     {"Normal", PinKind::Normal}, {"Track", PinKind::Track}}; return n; }
template <class E>
using EnumNames = std::vector<std::pair<const char*, E>>;

// A reference waiting for the object tree to exist: resolves `path` against the template
// and writes the target into the field.
struct PendingRef {
  std::string path;
  std::string jsonPath;
  const char* wanted = "";                  // type name for messages
  std::function<bool(GameObject&)> assign;  // false when the object lacks the wanted type
  std::function<void()> clear;
};

// What a field reader needs: where it is (for messages) and where to queue references.
class ReadContext {
 public:
  std::string file;
  std::string path;                         // JSON pointer of the value being read
  std::vector<PendingRef>* refs = nullptr;  // where references are queued
  bool validating = false;  // reading into scratch values: references are only listed
  std::function<bool(const std::string&)> templateExists;  // for TemplateRef checks

  LoadError Error(LoadErrorKind kind, std::string message) const {
    return LoadError{kind, file, path.empty() ? "/" : path, std::move(message)};
  }
  // Pushes a path segment for the lifetime of the returned guard.
  struct Scope {
    ReadContext& ctx;
    size_t len;
    ~Scope() { ctx.path.resize(len); }
  };
  Scope Enter(std::string_view key) {
    size_t len = path.size();
    path += '/';
    path += key;
    return Scope{*this, len};
  }
  Scope Enter(size_t index) { return Enter(std::to_string(index)); }
};

// Reads or writes one value of type T. Read returns an error message through `err` and
// leaves `out` untouched on failure.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
inline bool Fail(ReadContext& ctx, LoadError* err, LoadErrorKind k, std::string msg) {
  if (err) *err = ctx.Error(k, std::move(msg));
  return false;
}
bool ReadNumber(const Json& j, double& out, ReadContext& ctx, LoadError* err);
// A finite double beyond float range would become infinity in a float field.
template <class F>
bool FitsIn(double d) {
  return !std::is_same_v<F, float> || std::fabs(d) <= static_cast<double>(FLT_MAX);
}
bool FloatRangeError(ReadContext& ctx, LoadError* err);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static constexpr const char* kName = "bool";
  static bool Read(const Json& j, bool& out, ReadContext& ctx, LoadError* err) {
    if (!j.is_boolean())
      return detail::Fail(ctx, err, LoadErrorKind::WrongType,
                          std::string("expected a bool, found ") + j.type_name());
    out = j.get<bool>();
    return true;
  }
  static Json Write(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> {
  static constexpr const char* kName = "int";
  static bool Read(const Json& j, int& out, ReadContext& ctx, LoadError* err) {
    if (!j.is_number_integer() && !(j.is_number_float() && std::isfinite(j.get<double>()) &&
                                    j.get<double>() == std::floor(j.get<double>())))
      return detail::Fail(ctx, err, LoadErrorKind::WrongType,
                          std::string("expected an integer, found ") + j.dump());
    double d = j.get<double>();
    if (d < -2147483648.0 || d > 2147483647.0)
      return detail::Fail(ctx, err, LoadErrorKind::WrongType, "integer out of range");
    out = static_cast<int>(j.is_number_integer() ? j.get<int64_t>() : static_cast<int64_t>(d));
    return true;
  }
  static Json Write(const int& v) { return v; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static constexpr const char* kName = "number";
  static bool Read(const Json& j, F& out, ReadContext& ctx, LoadError* err) {
    double d;
    if (!detail::ReadNumber(j, d, ctx, err)) return false;
    if (!detail::FitsIn<F>(d)) return detail::FloatRangeError(ctx, err);
    out = static_cast<F>(d);
    return true;
  }
  static Json Write(const F& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kName = "text";
  static bool Read(const Json& j, std::string& out, ReadContext& ctx, LoadError* err) {
    if (!j.is_string())
      return detail::Fail(ctx, err, LoadErrorKind::WrongType,
                          std::string("expected a text, found ") + j.type_name());
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kName = "enum";
  static bool Read(const Json& j, E& out, ReadContext& ctx, LoadError* err) {
    const auto& names = NamesOf(E{});
    if (j.is_string()) {
      auto s = j.get<std::string>();
      for (auto& [n, v] : names)
        if (s == n) {
          out = v;
          return true;
        }
      std::string all;
      for (auto& [n, v] : names) all += std::string(all.empty() ? "" : ", ") + n;
      return detail::Fail(ctx, err, LoadErrorKind::WrongType,
                          "unknown value \"" + s + "\" (one of: " + all + ")");
    }
    return detail::Fail(ctx, err, LoadErrorKind::WrongType,
                        std::string("expected a value name, found ") + j.type_name());
  }
  static Json Write(const E& v) {
    for (auto& [n, e] : NamesOf(E{}))
      if (e == v) return n;
    return static_cast<int>(v);
  }
};

namespace detail {
template <size_t N>
bool ReadFloats(const Json& j, float (&out)[N], size_t minCount, ReadContext& ctx, LoadError* err,
                const char* what) {
  if (!j.is_array() || j.size() < minCount || j.size() > N)
    return Fail(ctx, err, LoadErrorKind::WrongType,
                std::string("expected ") + what + ", found " + j.dump().substr(0, 40));
  for (size_t i = 0; i < j.size(); ++i) {
    double d;
    auto scope = ctx.Enter(i);
    if (!ReadNumber(j[i], d, ctx, err)) return false;
    if (!FitsIn<float>(d)) return FloatRangeError(ctx, err);
    out[i] = static_cast<float>(d);
  }
  return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static constexpr const char* kName = "vector";
  static bool Read(const Json& j, Vec2& out, ReadContext& ctx, LoadError* err) {
    float v[2];
    if (!detail::ReadFloats(j, v, 2, ctx, err, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
  }
  static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Color> {
  static constexpr const char* kName = "colour";
  // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
  static bool Read(const Json& j, Color& out, ReadContext& ctx, LoadError* err);
  static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<Rect> {
  static constexpr const char* kName = "rect";
  static bool Read(const Json& j, Rect& out, ReadContext& ctx, LoadError* err) {
    float v[4];
    if (!detail::ReadFloats(j, v, 4, ctx, err, "[x, y, width, height]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  static Json Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
};

template <>
struct FieldCodec<TemplateRef> {
  static constexpr const char* kName = "template path";
  static bool Read(const Json& j, TemplateRef& out, ReadContext& ctx, LoadError* err);
  // None is written as null, which reads back as none.
  static Json Write(const TemplateRef& t) { return t.path.empty() ? Json() : Json(t.path); }
};

template <class U>
struct FieldCodec<std::vector<U>> {
  static constexpr const char* kName = "list";
  static bool Read(const Json& j, std::vector<U>& out, ReadContext& ctx, LoadError* err) {
    if (!j.is_array())
      return detail::Fail(ctx, err, LoadErrorKind::WrongType,
                          std::string("expected a list, found ") + j.type_name());
    std::vector<U> tmp(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Enter(i);
      if (!FieldCodec<U>::Read(j[i], tmp[i], ctx, err)) return false;
    }
    // References inside the list point at elements of `tmp`; move keeps the heap buffer.
    out = std::move(tmp);
    return true;
  }
  static Json Write(const std::vector<U>& v) {
    Json a = Json::array();
    for (auto& x : v) a.push_back(FieldCodec<U>::Write(x));
    return a;
  }
};

// References: a path of object names from the template's root ("Body/Hand"), "." for the
// root itself, a leading "/" for the outermost template being instantiated; null for none.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kName = "reference";
  static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx, LoadError* err);
  static Json Write(const Ref<T>& r);
};

// What a whole-object check found wrong: the field to blame and why.
struct FieldProblem {
  std::string field;
  std::string message;
};

// One reflected field: reads a JSON value into an object of the owning type.
struct FieldInfo {
  std::string name;
  const char* typeName = "";
  std::function<bool(void* obj, const Json&, ReadContext&, LoadError*)> read;
  std::function<Json(const void* obj)> write;
};

// The reflected fields of one type.
class TypeInfo {
 public:
  std::vector<FieldInfo> fields;

  const FieldInfo* FindField(std::string_view field) const {
    auto it = index_.find(std::string(field));
    return it == index_.end() ? nullptr : &fields[it->second];
  }
  // A field name declared twice would leave one of the two unreadable: a program error.
  void Add(FieldInfo f) {
    if (!index_.emplace(f.name, fields.size()).second)
      throw std::logic_error("field \"" + f.name + "\" is declared twice");
    fields.push_back(std::move(f));
  }
  // Reads every key of a JSON object into `obj`; `skip` names keys handled elsewhere.
  bool ReadObject(void* obj, const Json& j, ReadContext& ctx, LoadError* err,
                  std::string_view typeName,
                  std::initializer_list<std::string_view> skip = {}) const;
  Json WriteObject(const void* obj) const;

  // Checks of the whole object once every field is read (sizes that must be positive,
  // outlines that must not cross...). A failure is a load error at the blamed field.
  std::vector<std::function<std::optional<FieldProblem>(const void* obj)>> checks;
  // Reads a JSON object into a scratch instance and runs the checks (validation passes,
  // which have no object to read into).
  std::function<bool(const TypeInfo&, const Json&, ReadContext&, LoadError*, std::string_view,
                     std::initializer_list<std::string_view>)>
      checkScratch;

 private:
  std::unordered_map<std::string, size_t> index_;
};

// Handed to T::Reflect to list T's fields.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class C, class M>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of an unrelated type");
    info_.Add(FieldInfo{name, FieldCodec<M>::kName,
                        [member](void* obj, const Json& j, ReadContext& ctx, LoadError* err) {
                          if (!obj) {  // validation only: read into a scratch value
                            M scratch{};
                            bool saved = ctx.validating;
                            ctx.validating = true;
                            bool ok = FieldCodec<M>::Read(j, scratch, ctx, err);
                            ctx.validating = saved;
                            return ok;
                          }
                          return FieldCodec<M>::Read(j, static_cast<T*>(obj)->*member, ctx, err);
                        },
                        [member](const void* obj) {
                          return FieldCodec<M>::Write(static_cast<const T*>(obj)->*member);
                        }});
    return *this;
  }

  // Adds a check of the whole object, run after its fields are read:
  //   b.Check([](const Box& x) -> std::optional<FieldProblem> { ... });
  template <class Fn>
  TypeBuilder& Check(Fn fn) {
    info_.checks.push_back([fn](const void* obj) -> std::optional<FieldProblem> {
      return fn(*static_cast<const T*>(obj));
    });
    if constexpr (std::is_default_constructible_v<T>) {
      info_.checkScratch = [](const TypeInfo& info, const Json& j, ReadContext& ctx, LoadError* err,
                              std::string_view typeName,
                              std::initializer_list<std::string_view> skip) {
        T scratch{};
        bool saved = ctx.validating;
        ctx.validating = true;
        bool ok = info.ReadObject(&scratch, j, ctx, err, typeName, skip);
        ctx.validating = saved;
        return ok;
      };
    }
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) {
  T::Reflect(b);
};

template <class T>
const TypeInfo& TypeInfoOf() {
  // Built once per type on first use and never changed afterwards.
  static const TypeInfo info = [] {
    TypeInfo i;
    TypeBuilder<T> b(i);
    if constexpr (Reflectable<T>) T::Reflect(b);
    return i;
  }();
  return info;
}

// Plain data structs with a Reflect function read as JSON objects.
template <class S>
struct FieldCodec<
    S, std::enable_if_t<std::is_class_v<S> && Reflectable<S> && !std::is_base_of_v<Component, S>>> {
  static constexpr const char* kName = "object";
  static bool Read(const Json& j, S& out, ReadContext& ctx, LoadError* err) {
    if (!j.is_object())
      return detail::Fail(ctx, err, LoadErrorKind::WrongType,
                          std::string("expected an object, found ") + j.type_name());
    return TypeInfoOf<S>().ReadObject(&out, j, ctx, err, "object");
  }
  static Json Write(const S& s) { return TypeInfoOf<S>().WriteObject(&s); }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
bool FieldCodec<Ref<T>>::Read(const Json& j, Ref<T>& out, ReadContext& ctx, LoadError* err) {
  if (j.is_null()) {
    out.Reset();
    return true;
  }
  if (!j.is_string() || j.get_ref<const std::string&>().empty())
    return detail::Fail(ctx, err, LoadErrorKind::WrongType,
                        "expected an object path (\"Body/Hand\", \".\") or null");
  if (ctx.refs) {
    PendingRef ref;
    ref.path = j.get<std::string>();
    ref.jsonPath = ctx.path;
    if constexpr (std::is_same_v<T, GameObject>) {
      ref.wanted = "GameObject";
    } else if constexpr (std::is_same_v<T, Transform>) {
      ref.wanted = "Transform";
    } else {
      ref.wanted = "component";
    }
    if (!ctx.validating) {
      Ref<T>* target = &out;
      ref.assign = [target](GameObject& go) {
        if constexpr (std::is_same_v<T, GameObject>) {
          *target = Ref<T>(&go);
          return true;
        } else if constexpr (std::is_same_v<T, Transform>) {
          *target = Ref<T>(&go.transform());
          return true;
        } else {
          T* c = go.GetComponent<T>();
          *target = Ref<T>(c);
          return c != nullptr;
        }
      };
    }
    ctx.refs->push_back(std::move(ref));
  }
  return true;
}

template <class T>
Json FieldCodec<Ref<T>>::Write(const Ref<T>& r) {
  // Written as a template reads it back: the names from below the target's root object
  // ("Body/Hand"), or "." for the root itself.
  if (!r) return nullptr;
  const Transform* t;
  if constexpr (std::is_same_v<T, GameObject>)
    t = &r->transform();
  else if constexpr (std::is_same_v<T, Transform>)
    t = r.Get();
  else
    t = &r->gameObject().transform();
  std::string path;
  for (; t->parent(); t = t->parent())
    path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
  return path.empty() ? std::string(".") : path;
}

}  // namespace engine
