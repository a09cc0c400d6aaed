/*
 * Turns a load error into one line of text for a person: Describe joins file, JSON path and
 * message, and ToString supplies the fixed phrase for the kind in brackets.
 */
#include "engine/core/LoadError.h"

namespace engine {

const char* ToString(LoadErrorKind kind) {
  switch (kind) {
    case LoadErrorKind::MissingFile:
      return "missing file";
    case LoadErrorKind::BadPath:
      return "bad resource path";
    case LoadErrorKind::Encoding:
      return "encoding";
    case LoadErrorKind::Syntax:
      return "syntax";
    case LoadErrorKind::TooDeep:
      return "too deep";
    case LoadErrorKind::DuplicateKey:
      return "duplicate key";
    case LoadErrorKind::UnknownComponent:
      return "unknown component";
    case LoadErrorKind::UnknownField:
      return "unknown field";
    case LoadErrorKind::WrongType:
      return "wrong type";
    case LoadErrorKind::UnresolvedReference:
      return "unresolved reference";
    case LoadErrorKind::IncludeCycle:
      return "include cycle";
    case LoadErrorKind::Invalid:
      return "invalid";
  }
  // Reached only by a value outside the named kinds, so the caller still gets a valid string.
  return "invalid";
}

std::string LoadError::Describe() const {
  std::string s = file.empty() ? std::string("<no file>") : file;
  s += " at ";
  // An empty path means the document itself and prints as "/", for example "a.json at /: number is
  // not finite (wrong type)".
  s += jsonPath.empty() ? "/" : jsonPath;
  s += ": ";
  s += message;
  s += " (";
  s += ToString(kind);
  s += ")";
  return s;
}

}  // namespace engine
