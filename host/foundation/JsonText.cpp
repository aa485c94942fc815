// Depth-checked JSON parsing: a first pass through the library's event parser that builds
// nothing and stops at the first array or object beyond the limit, then the ordinary parse.
#include "host/foundation/JsonText.h"

namespace host {

namespace {

// Counts the nesting as the parser reports it and stops the parse beyond the limit.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit DepthCheck(std::size_t maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
    why_ = error.what();
    return false;
  }

  const std::string& why() const { return why_; }

 private:
  bool enter() {
    if (++depth_ <= maxDepth_) return true;
    why_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }
  bool leave() {
    --depth_;
    return true;
  }

  std::size_t maxDepth_;
  std::size_t depth_ = 0;
  std::string why_;
};

}  // namespace

bool parseJsonText(const std::string& text, std::size_t maxDepth, nlohmann::json& out, std::string& why) {
  out = nullptr;
  DepthCheck check(maxDepth);
  if (!nlohmann::json::sax_parse(text, &check)) {
    why = check.why().empty() ? "no JSON" : check.why();
    return false;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    why = "no JSON";
    return false;
  }
  out = std::move(parsed);
  return true;
}

}  // namespace host
