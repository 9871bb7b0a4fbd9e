// Reading a JSON file of settings (a chain of steps, zones): the text parsed
// as nlohmann's parser does, except that an object naming a key twice is
// refused. The parser alone keeps the last of the two, so a doubled setting
// would pass unseen with one of its values lost.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vaporin::text {

// A key given twice in one object: `key`, and `place`, the path of that
// object from the top ("steps[1].with"; empty for the top-level object).
class JsonKeyTwice : public std::runtime_error {
 public:
  JsonKeyTwice(std::string key, std::string place);
  const std::string& Key() const { return key_; }
  const std::string& Place() const { return place_; }

 private:
  std::string key_;
  std::string place_;
};

// `json` parsed. Throws JsonKeyTwice, or nlohmann::json::exception for text
// that is no JSON (or a number past the double range).
nlohmann::json ParseJsonKeysOnce(std::string_view json);

}  // namespace vaporin::text
