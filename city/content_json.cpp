// Reading the content files: JSON text and typed fields with one-line faults.
#include "city/content_json.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

using nlohmann::json;

// Turns content text into JSON and then into checked values. The parser's exceptions become a
// one-line error here, while ContentObject reads one object field by field. Its typed readers go
// through Find for presence and through Fail for faults, and the first fault switches off the
// later reads, so a caller can read every field in a row and test ok() once at the end.
std::optional<json> ParseContentJson(std::string_view text, std::string& error) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // The library counts bytes from 1; one past the end means the text stops too early.
    error = e.byte > text.size()
                ? "not valid JSON: it ends too early (cut short?)"
                : fmt::format("not valid JSON: malformed at byte {} of {}", e.byte, text.size());
    return std::nullopt;
  } catch (const json::out_of_range&) {  // a number beyond a double, such as 1e400
    error = "not valid JSON: a number is too large";
    return std::nullopt;
  }
}

// The JSON object and the error string are held by reference, so both must outlive the reader.
ContentObject::ContentObject(const json& object, std::string where, std::string& error)
    : j_(object), where_(std::move(where)), error_(error) {
  if (!j_.is_object()) Fail("is not an object");
}

void ContentObject::Fail(const std::string& what) {
  // With where "item 3", "is not an object" gives "item 3 is not an object", but "no cost" gives
  // "item 3: no cost".
  if (ok_) error_ = where_.empty() ? what : where_ + (what.starts_with("is ") ? " " : ": ") + what;
  ok_ = false;
}

// Null means an earlier fault, a missing required field or an absent optional one; callers return
// in each case and leave the output untouched.
const json* ContentObject::Find(const char* key, bool required) {
  if (!ok_) return nullptr;
  const auto it = j_.find(key);
  if (it != j_.end()) return &*it;
  if (required) Fail(fmt::format("no {}", key));
  return nullptr;
}

void ContentObject::Int(const char* key, int& out, int min, int max, bool required) {
  const json* v = Find(key, required);
  if (!v) return;
  // Unsigned values beyond int64 fail the range test through their double.
  const bool whole = v->is_number_integer();
  // Read as int64, 18446744073709551615 would turn into -1 and could pass a range that includes
  // it.
  const double d = whole && v->is_number_unsigned() ? double(v->get<std::uint64_t>())
                   : whole                          ? double(v->get<std::int64_t>())
                                                    : 0;
  if (!whole || d < min || d > max)
    return Fail(fmt::format("{} must be a whole number from {} to {}", key, min, max));
  out = int(v->get<std::int64_t>());
}

void ContentObject::Number(const char* key, double& out, double min, double max, bool required) {
  const json* v = Find(key, required);
  if (!v) return;
  const double d = v->is_number() ? v->get<double>() : NAN;
  // A value that is not a number became NAN, which fails both comparisons; testing d < min || d >
  // max instead would let it through.
  if (!(d >= min && d <= max))
    return Fail(fmt::format("{} must be a number from {} to {}", key, min, max));
  out = d;
}

void ContentObject::Bool(const char* key, bool& out, bool required) {
  const json* v = Find(key, required);
  if (!v) return;
  if (!v->is_boolean()) return Fail(fmt::format("{} must be true or false", key));
  out = v->get<bool>();
}

void ContentObject::String(const char* key, std::string& out, bool required) {
  const json* v = Find(key, required);
  if (!v) return;
  if (!v->is_string()) return Fail(fmt::format("{} must be a text", key));
  out = v->get<std::string>();
}

// The list's elements are not checked here, and the pointer refers into the caller's JSON.
const json* ContentObject::Array(const char* key, bool required) {
  const json* v = Find(key, required);
  if (v && !v->is_array()) {
    Fail(fmt::format("{} must be a list", key));
    return nullptr;
  }
  return v;
}

}  // namespace game
