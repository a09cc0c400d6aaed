/*
 * Holds the non-template half of reading and writing reflected objects as JSON. ReadObject looks
 * up each key's field and lets that field's codec read the value, then runs the whole-object
 * checks; the codecs for colours and template paths are here too. Failures go through
 * detail::Fail, which fills the error from the context's current path and returns false, so the
 * first problem ends the read.
 */
#include "engine/core/Reflection.h"

#include <cctype>

namespace engine {

bool detail::ReadNumber(const Json& j, double& out, ReadContext& ctx, LoadError* err) {
  if (!j.is_number())
    return Fail(ctx, err, LoadErrorKind::WrongType,
                std::string("expected a number, found ") + j.type_name());
  double d = j.get<double>();
  if (!std::isfinite(d)) return Fail(ctx, err, LoadErrorKind::WrongType, "number is not finite");
  out = d;
  return true;
}

bool detail::FloatRangeError(ReadContext& ctx, LoadError* err) {
  return Fail(ctx, err, LoadErrorKind::WrongType, "number beyond the range of a float (±3.4e38)");
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx, LoadError* err) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    for (size_t i = 1; ok && i < s.size(); ++i)
      ok = std::isxdigit(static_cast<unsigned char>(s[i]));
    if (!ok)
      return detail::Fail(ctx, err, LoadErrorKind::WrongType,
                          "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    // Cannot throw, because every character after '#' was checked to be a hex digit. "#FF8000"
    // gives 1, about 0.502 and 0, with alpha 1.
    auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
    out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
    return true;
  }
  // The preset alpha of 1 remains when the list has only three numbers.
  float v[4] = {0, 0, 0, 1};
  if (!detail::ReadFloats(j, v, 3, ctx, err, "a colour [r, g, b(, a)]")) return false;
  for (float c : v)
    if (c < 0 || c > 1)
      return detail::Fail(ctx, err, LoadErrorKind::WrongType, "colour components are 0..1");
  out = Color(v[0], v[1], v[2], v[3]);
  return true;
}

bool FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, ReadContext& ctx,
                                   LoadError* err) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  if (!j.is_string())
    return detail::Fail(ctx, err, LoadErrorKind::WrongType,
                        std::string("expected a template path, found ") + j.type_name());
  std::string p = j.get<std::string>();
  // The existence check is optional: with no callback in the context, the path is accepted as it
  // is.
  if (ctx.templateExists && !ctx.templateExists(p))
    return detail::Fail(ctx, err, LoadErrorKind::MissingFile,
                        "no template \"" + p + "\" under the data folder");
  out.path = std::move(p);
  return true;
}

bool TypeInfo::ReadObject(void* obj, const Json& j, ReadContext& ctx, LoadError* err,
                          std::string_view typeName,
                          std::initializer_list<std::string_view> skip) const {
  // A validation pass with whole-object checks reads into a scratch instance instead.
  if (!obj && checkScratch) return checkScratch(*this, j, ctx, err, typeName, skip);
  // Expects a JSON object, since key() is not valid on array elements. Fields with no key in the
  // JSON keep the value they already have.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool skipped = false;
    for (auto s : skip) skipped = skipped || key == s;
    if (skipped) continue;
    // The guard must live to the end of the iteration, so that errors from nested reads also carry
    // this key in their path.
    auto scope = ctx.Enter(key);
    const FieldInfo* f = FindField(key);
    if (!f) {
      std::string known;
      for (auto& field : fields) known += (known.empty() ? "" : ", ") + field.name;
      return detail::Fail(ctx, err, LoadErrorKind::UnknownField,
                          "\"" + std::string(typeName) + "\" has no field \"" + key + "\"" +
                              (known.empty() ? "" : " (fields: " + known + ")"));
    }
    // Fields read before a failure keep their new values, so obj may be left partly filled.
    if (!f->read(obj, it.value(), ctx, err)) return false;
  }
  // Checks wait until all keys are read because they may compare several fields; without an object
  // there is nothing to check.
  if (obj)
    for (auto& check : checks)
      if (auto problem = check(obj)) {
        // Adds the blamed field to the path, so the error points at it and not at the whole
        // object.
        auto scope = ctx.Enter(problem->field);
        return detail::Fail(ctx, err, LoadErrorKind::Invalid, problem->message);
      }
  return true;
}

Json TypeInfo::WriteObject(const void* obj) const {
  Json j = Json::object();
  // Writes every field, including those still at their defaults.
  for (auto& f : fields) j[f.name] = f.write(obj);
  return j;
}

}  // namespace engine
