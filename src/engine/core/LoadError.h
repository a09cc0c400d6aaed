#pragma once
// Errors of the load boundary (templates, scenes, project data). A loader returns a
// Result<T>: the value, or one LoadError naming the file, the JSON path and what is wrong.

#include <string>
#include <utility>
#include <variant>

namespace engine {

enum class LoadErrorKind {
  MissingFile,          // no such file under the data folder
  BadPath,              // empty, "..", absolute or otherwise not a plain resource path
  Encoding,             // byte-order mark, invalid UTF-8, empty file
  Syntax,               // not JSON (truncated, NaN, trailing garbage, ...)
  TooDeep,              // nesting of JSON or of included templates past the cap
  DuplicateKey,         // the same key twice in one JSON object
  UnknownComponent,     // no component registered under that type name
  UnknownField,         // the component (or object node) has no such field
  WrongType,            // a value of the wrong JSON type or out of range
  UnresolvedReference,  // a reference path names no object (or not one with that component)
  IncludeCycle,         // a template includes itself
  Invalid,              // anything else the content rules forbid
};

const char* ToString(LoadErrorKind kind);

struct LoadError {
  LoadErrorKind kind = LoadErrorKind::Invalid;
  std::string file;      // resource file, relative to the data folder
  std::string jsonPath;  // JSON pointer into that file ("/children/2/components/0/speed")
  std::string message;

  // "file.json at /children/2: message (kind)"
  std::string Describe() const;
};

template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(LoadError error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  T* operator->() { return &value(); }
  const LoadError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, LoadError> v_;
};

}  // namespace engine
