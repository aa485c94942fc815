// Script reading: one event a line, every error with its file and line.
#include "app/Script.h"

#include "engine/support/ccUTF8.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool readNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Valid UTF-8 without control characters (the text of a text event).
bool isPlainUtf8(const std::string& s) {
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  const auto* position = reinterpret_cast<const unsigned char*>(s.data());
  return canvas::ccIsLegalUTF8String(&position, position + s.size());
}

// The options a script may carry: those its events depend on (where a touch lands, what the
// game draws). None names a file or a folder, so a script cannot make the program read or write
// anywhere its command line does not.
const char* const kScriptOptions[] = {"device", "frame",    "scale", "orientation", "system-version",
                                      "model",  "language", "seed",  "frames"};

std::string optionName(const std::string& word) { return word.substr(2, word.find('=') - 2); }

// The line without its comment: a "#" that begins a word starts one, so a comment may follow
// any event, while a "#" inside a word (typed text such as "C#") is kept. The blanks before
// the comment go with it.
std::string withoutComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '#' || (i > 0 && line[i - 1] != ' ' && line[i - 1] != '\t')) continue;
    if (i == 0) return std::string();
    const size_t end = line.find_last_not_of(" \t", i - 1);
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
  }
  return line;
}

// The reason for a word left over after a whole event (such as "up X Y").
std::string extraWord(const std::string& event, const std::string& word) {
  return "\"" + word + "\" after \"" + event + "\" is one word too many (a comment starts with \"#\")";
}

}  // namespace

bool Script::load(const std::string& path, Script& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path, out, error);
}

bool Script::parse(const std::string& text, const std::string& name, Script& out, std::string& error) {
  Script script;
  script.name_ = name;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  double last = 0;
  auto fail = [&](const std::string& reason) {
    error = name + ":" + std::to_string(number) + ": " + reason;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line.rfind("#!", 0) == 0) {
      std::istringstream words(withoutComment(line.substr(2)));
      for (std::string word; words >> word;) {
        if (word.rfind("--", 0) != 0) return fail("\"" + word + "\" is not an option (the first line \"#!\" holds options)");
        const std::string option = optionName(word);
        if (std::find(std::begin(kScriptOptions), std::end(kScriptOptions), option) == std::end(kScriptOptions)) {
          return fail("a script cannot set --" + option + "; its options are the device's, --seed and --frames");
        }
        if (word.find('=') == std::string::npos) return fail("--" + option + " needs its value after \"=\"");
        script.options_.push_back(word);
      }
      continue;
    }
    line = withoutComment(line);
    if (line.find_first_not_of(" \t") == std::string::npos) continue;

    std::istringstream words(line);
    std::string timeWord, verb;
    words >> timeWord >> verb;
    ScriptEvent event;
    event.line = number;
    if (!readNumber(timeWord, event.time) || event.time < 0) {
      return fail("\"" + timeWord + "\" is not a time in seconds");
    }
    if (event.time < last) return fail("the time " + timeWord + " is before the previous event's");
    last = event.time;

    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (verb == "down" || verb == "move" || verb == "up") {
      event.kind = ScriptEvent::Kind::Pointer;
      event.phase = verb == "down" ? host::PointerPhase::Down
                    : verb == "move" ? host::PointerPhase::Move
                                     : host::PointerPhase::Up;
      const char* const names[] = {"X", "Y"};
      double xy[2] = {0, 0};
      if (rest.size() < 2) {
        return fail(verb + " needs two numbers, X and Y in screen points; " +
                    (rest.empty() ? "both are missing" : "Y is missing"));
      }
      for (int i = 0; i < 2; ++i) {
        if (!readNumber(rest[i], xy[i])) {
          return fail(verb + ": \"" + rest[i] + "\" is not a number (" + names[i] + " in screen points)");
        }
      }
      if (rest.size() > 2) return fail(extraWord(verb + " X Y", rest[2]));
      event.x = static_cast<float>(xy[0]);
      event.y = static_cast<float>(xy[1]);
    } else if (verb == "key") {
      event.kind = ScriptEvent::Kind::Key;
      if (rest.empty()) return fail("key needs return or backspace");
      if (rest[0] != "return" && rest[0] != "backspace") {
        return fail("key: \"" + rest[0] + "\" is not return or backspace");
      }
      if (rest.size() > 1) return fail(extraWord("key " + rest[0], rest[1]));
      event.key = rest[0] == "return" ? host::EditingKey::Return : host::EditingKey::Backspace;
    } else if (verb == "text") {
      event.kind = ScriptEvent::Kind::Text;
      // The text is the rest of the line after one separating space.
      size_t at = line.find("text", line.find(timeWord) + timeWord.size()) + 4;
      event.text = at < line.size() ? line.substr(at + 1) : "";
      if (event.text.empty()) return fail("text needs the text to type");
      if (!isPlainUtf8(event.text)) return fail("the text is not UTF-8 or holds control characters");
    } else if (verb == "state") {
      event.kind = ScriptEvent::Kind::State;
      static const std::pair<const char*, host::WindowState> kStates[] = {
          {"minimise", host::WindowState::Minimised},      {"restore", host::WindowState::Restored},
          {"focus-lost", host::WindowState::FocusLost},    {"focus-gained", host::WindowState::FocusGained},
          {"low-memory", host::WindowState::LowMemory},    {"quit", host::WindowState::Quit}};
      static const char kChoices[] = "minimise, restore, focus-lost, focus-gained, low-memory or quit";
      if (rest.empty()) return fail(std::string("state needs ") + kChoices);
      bool known = false;
      for (const auto& [word, state] : kStates) {
        if (rest[0] == word) {
          event.state = state;
          known = true;
        }
      }
      if (!known) return fail("state: \"" + rest[0] + "\" is not " + kChoices);
      if (rest.size() > 1) return fail(extraWord("state " + rest[0], rest[1]));
    } else if (verb.empty()) {
      return fail("an event is missing after the time");
    } else {
      return fail("unknown event \"" + verb + "\"");
    }
    script.events_.push_back(event);
  }
  out = std::move(script);
  return true;
}

bool Script::applyOptions(const std::vector<std::string>& arguments, CommandLine& options, std::string& error,
                          std::string& note) const {
  note.clear();
  std::vector<std::string> used, kept;
  for (const std::string& option : options_) {
    (options.given.count(optionName(option)) ? kept : used).push_back(option);
  }
  if (used.empty()) return true;
  // The script's options, then the command line, read together as one command line.
  std::vector<std::string> merged = used;
  merged.insert(merged.end(), arguments.begin(), arguments.end());
  CommandLine withScript;
  if (!CommandLine::parse(merged, withScript, error)) {
    error = name_ + ":1: " + error;
    return false;
  }
  options = std::move(withScript);
  note = "pawclinic: options from the script " + name_ + ":";
  for (const std::string& option : used) note += " " + option;
  if (!kept.empty()) {
    note += " (the command line sets";
    for (const std::string& option : kept) note += " --" + optionName(option);
    note += ")";
  }
  return true;
}
