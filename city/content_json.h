// Reading the content files (catalogue, prop kinds): the JSON text and its objects field by
// field, each fault as one line naming the place and what is wrong.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The text as JSON; nullopt with "not valid JSON: ..." (where it breaks off or goes wrong).
std::optional<nlohmann::json> ParseContentJson(std::string_view text, std::string& error);

// One object of a content file. The first fault is kept in `error` as "<where>: <fault>";
// after it every read does nothing. An optional field that is absent keeps its value.
class ContentObject {
 public:
  ContentObject(const nlohmann::json& object, std::string where, std::string& error);
  bool ok() const { return ok_; }

  void Int(const char* key, int& out, int min, int max, bool required);
  void Number(const char* key, double& out, double min, double max, bool required);
  void Bool(const char* key, bool& out, bool required);
  void String(const char* key, std::string& out, bool required);
  // A list; null when it is absent (a fault when required) or not a list.
  const nlohmann::json* Array(const char* key, bool required);
  void Fail(const std::string& what);

 private:
  const nlohmann::json* Find(const char* key, bool required);

  const nlohmann::json& j_;
  std::string where_;
  std::string& error_;
  bool ok_ = true;
};

}  // namespace game
