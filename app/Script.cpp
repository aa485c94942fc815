// Script reading: one event a line, every error with its file and line.
#include "app/Script.h"

#include "engine/support/ccUTF8.h"
#include "host/foundation/Printable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

std::string quoted(const std::string& word) { return "\"" + host::printable(word) + "\""; }

// What a file that is not a regular one is, for the message that refuses it.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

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

// Where the first control character in the line other than a tab begins, and its length in
// bytes (a NUL would end a word where the program reads it; a carriage return or an escape would
// hide what is on the line): a C0 control, DEL, or a C1 control written in UTF-8 (U+0080 to
// U+009F). npos when there is none.
std::size_t controlCharacterAt(const std::string& line, std::size_t& length) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    length = 1;
    if ((c < 0x20 && c != '\t') || c == 0x7f) return i;
    length = 2;
    if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(line[i + 1]) <= 0x9F)
      return i;
  }
  return std::string::npos;
}

// A number as a message shows it: up to ten significant digits, no trailing zeros.
std::string shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// The reason for a word left over after a whole event (such as "up X Y").
std::string extraWord(const std::string& event, const std::string& word) {
  return quoted(word) + " after \"" + event + "\" is one word too many (a comment starts with \"#\")";
}

}  // namespace

bool Script::readFile(const std::string& path, std::string& text, std::string& error) {
  const std::string shown = host::printable(path);
  // Without O_NONBLOCK, opening a pipe would wait for a writer before the check below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = shown + ": cannot be opened (" + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = shown + ": cannot be read (" + std::strerror(errno) + ")";
  } else if (!S_ISREG(st.st_mode)) {
    error = shown + " is " + kindOf(st.st_mode) + ", not a script file";
    ok = false;
  }
  text.clear();
  // The size is checked while reading too: the file may grow after the look.
  const auto tooLarge = [&] {
    error = shown + " is larger than a script may be (" + std::to_string(kMostBytes) + " bytes)";
    return false;
  };
  if (ok && static_cast<std::size_t>(st.st_size) > kMostBytes) ok = tooLarge();
  char block[65536];
  while (ok) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = shown + ": cannot be read (" + std::strerror(errno) + ")";
      ok = false;
    } else if (n == 0) {
      break;
    } else if (text.size() + static_cast<std::size_t>(n) > kMostBytes) {
      ok = tooLarge();
    } else {
      text.append(block, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!ok) text.clear();
  return ok;
}

bool Script::load(const std::string& path, Script& out, std::string& error) {
  std::string text;
  return readFile(path, text, error) && parse(text, path, out, error);
}

bool Script::parse(const std::string& text, const std::string& name, Script& out, std::string& error) {
  Script script;
  script.name_ = name;
  // An editor's byte-order mark is not part of the first line.
  static const char kByteOrderMark[] = "\xEF\xBB\xBF";
  std::istringstream lines(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(3) : text);
  std::string line;
  int number = 0;
  double last = 0;
  auto fail = [&](const std::string& reason) {
    error = host::printable(name) + ":" + std::to_string(number) + ": " + reason;
    return false;
  };
  // A file an editor saved as "Unicode" is UTF-16: said as such, not as the first odd byte in it.
  for (const char* utf16 : {"\xFF\xFE", "\xFE\xFF"}) {
    if (text.rfind(utf16, 0) != 0) continue;
    number = 1;
    return fail("the script is UTF-16 text (it starts with the byte-order mark " + host::printable(utf16) +
                "); a script must be UTF-8 text");
  }
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t length = 0;
    if (const std::size_t at = controlCharacterAt(line, length); at != std::string::npos) {
      const std::string where = " at byte " + std::to_string(at + 1) + " of the line";
      // UTF-8 text holds no NUL; UTF-16 text without a byte-order mark holds one in most characters.
      if (line[at] == '\0')
        return fail("a NUL byte (\\x00)" + where + ", as in UTF-16 text; a script must be UTF-8 text");
      return fail("the control character " + host::printable(line.substr(at, length)) + where +
                  "; a script is text, with blanks or tabs between words");
    }
    if (number == 1 && line.rfind("#!", 0) == 0) {
      std::istringstream words(withoutComment(line.substr(2)));
      for (std::string word; words >> word;) {
        if (word.rfind("--", 0) != 0)
          return fail(quoted(word) + " is not an option (the first line \"#!\" holds options)");
        const std::string option = optionName(word);
        if (std::find(std::begin(kScriptOptions), std::end(kScriptOptions), option) == std::end(kScriptOptions)) {
          return fail("a script cannot set --" + host::printable(option) +
                      "; its options are the device's, --seed and --frames");
        }
        if (word.find('=') == std::string::npos) {
          return fail("--" + host::printable(option) + " needs its value after \"=\"");
        }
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
      return fail(quoted(timeWord) + " is not a time in seconds");
    }
    if (event.time > kLatestTime) {
      return fail("the time " + host::printable(timeWord) + " is past the latest a script may use (" +
                  std::to_string(static_cast<long>(kLatestTime)) + " s)");
    }
    if (event.time < last)
      return fail("the time " + host::printable(timeWord) + " is before the previous event's");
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
          return fail(verb + ": " + quoted(rest[i]) + " is not a number (" + names[i] + " in screen points)");
        }
      }
      if (rest.size() > 2) return fail(extraWord(verb + " X Y", rest[2]));
      event.x = xy[0];
      event.y = xy[1];
    } else if (verb == "key") {
      event.kind = ScriptEvent::Kind::Key;
      if (rest.empty()) return fail("key needs return or backspace");
      if (rest[0] != "return" && rest[0] != "backspace") {
        return fail("key: " + quoted(rest[0]) + " is not return or backspace");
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
      if (!known) return fail("state: " + quoted(rest[0]) + " is not " + kChoices);
      if (rest.size() > 1) return fail(extraWord("state " + rest[0], rest[1]));
    } else if (verb.empty()) {
      return fail("an event is missing after the time");
    } else {
      return fail("unknown event " + quoted(verb));
    }
    script.events_.push_back(event);
  }
  out = std::move(script);
  return true;
}

bool Script::checkPoints(const host::DeviceProfile& device, std::string& error) const {
  static const char* const kVerbs[] = {"down", "move", "up", "cancel"};
  const double width = device.pointWidth(), height = device.pointHeight();
  for (const ScriptEvent& event : events_) {
    if (event.kind != ScriptEvent::Kind::Pointer) continue;
    const struct {
      const char* name;
      double value, side;
      const char* sideName;
    } coordinates[] = {{"X", event.x, width, "width"}, {"Y", event.y, height, "height"}};
    for (const auto& c : coordinates) {
      const double most = kPointRange * c.side;
      if (c.value >= -most && c.value <= most) continue;
      error = host::printable(name_) + ":" + std::to_string(event.line) + ": " +
              kVerbs[static_cast<int>(event.phase)] + ": " + c.name + " " + shown(c.value) + " is outside " +
              shown(-most) + " to " + shown(most) + " (screen points, within " + std::to_string(kPointRange) +
              " times the screen's " + c.sideName + " either way)";
      return false;
    }
  }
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
    error = host::printable(name_) + ":1: " + error;
    return false;
  }
  options = std::move(withScript);
  note = "pawclinic: options from the script " + host::printable(name_) + ":";
  for (const std::string& option : used) note += " " + host::printable(option);
  if (!kept.empty()) {
    note += " (the command line sets";
    for (const std::string& option : kept) note += " --" + optionName(option);
    note += ")";
  }
  return true;
}
