// The application's URL opening: scheme checks, the opener spawned without a shell, and the
// openable-scheme list behind canOpenURL.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/foundation/Threads.h"
#include "host/ui/Application.h"

extern char** environ;

namespace host {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A URL carries no white space or control characters; such a text opens nothing.
bool hasOnlyUrlCharacters(const std::string& url) {
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

// What xdg-open's exit statuses mean (its manual's list).
const char* openerFailure(int status) {
  switch (status) {
    case 1: return "the command line was refused";
    case 2: return "the file does not exist";
    case 3: return "no program to open it was found";
    case 4: return "the program that opens it failed";
    default: return "it failed";
  }
}

// A warning for an opener that did not open the URL; empty when it did.
std::string openerWarning(const std::string& program, const std::string& url, int status) {
  std::string reason;
  if (WIFEXITED(status)) {
    if (WEXITSTATUS(status) == 0) return "";
    reason = "exit status " + std::to_string(WEXITSTATUS(status)) + ": " + openerFailure(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    reason = std::string("ended by signal ") + std::to_string(WTERMSIG(status));
  } else {
    return "";
  }
  return "Application: warning: " + printable(program) + " did not open " + printable(url) + " (" + reason +
         ")\n";
}

}  // namespace

std::string Application::urlScheme(const std::string& url) {
  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return "";
  for (size_t i = 1; i < url.size(); ++i) {
    auto c = static_cast<unsigned char>(url[i]);
    if (c == ':') return lower(url.substr(0, i));
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
  }
  return "";
}

bool Application::openURL(const std::string& url) {
  const std::string scheme = urlScheme(url);
  // An installed app's own scheme (one canOpenURL knows) launches that app.
  const bool app = scheme != "http" && scheme != "https" && scheme != "mailto" && canOpenURL(url);
  if (scheme != "http" && scheme != "https" && scheme != "mailto" && !app) {
    logWrite("Application: not opening a URL with scheme \"" + printable(scheme) +
             "\" (only http, https, mailto and installed apps' schemes open)\n");
    return false;
  }
  const bool web = scheme != "mailto";
  if (!hasOnlyUrlCharacters(url) || (web && url.compare(scheme.size(), 3, "://") != 0) ||
      url.size() <= scheme.size() + (app ? 2 : web ? 3 : 1)) {
    logWrite("Application: not opening a text that is no " + printable(scheme) + " URL\n");
    return false;
  }

  // Reaped on a thread of its own, so the game never waits for the desktop; a failure (no browser,
  // say) is only logged: nothing is shown to the child who followed the link. The reaper starts
  // first and is handed the opener's process once it runs, so that no opener is left unreaped;
  // when no thread can start, the link is not opened.
  struct Handoff {
    std::mutex mutex;
    std::condition_variable ready;
    bool given = false;
    pid_t pid = -1;  // -1: the opener did not start
  };
  auto handoff = std::make_shared<Handoff>();
  std::shared_ptr<Openers> openers = openers_;
  {
    std::lock_guard<std::mutex> lock(openers->mutex);
    ++openers->running;
  }
  const auto reap = [openers, handoff, program = opener_, url] {
    pid_t pid;
    {
      std::unique_lock<std::mutex> lock(handoff->mutex);
      handoff->ready.wait(lock, [&] { return handoff->given; });
      pid = handoff->pid;
    }
    if (pid > 0) {
      int status = 0;
      pid_t reaped;
      while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
      }
      if (reaped == pid) {
        const std::string warning = openerWarning(program, url, status);
        if (!warning.empty()) logWrite(warning);
      }
    }
    openers->ended();
  };
  if (!startDetachedThread("the URL opener's reapers", "links are not opened", reap)) {
    openers->ended();
    logWrite("Application: not opening " + printable(url) +
             ": no thread could be started to wait for the opener\n");
    return false;
  }

  // argv: the opener and the URL as one argument; nothing is parsed by a shell.
  std::string program = opener_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error == 0) {
    std::lock_guard<std::mutex> lock(openers->mutex);
    openers->opened.push_back(url);
  }
  {
    std::lock_guard<std::mutex> lock(handoff->mutex);
    handoff->pid = error == 0 ? pid : -1;
    handoff->given = true;
  }
  handoff->ready.notify_one();
  if (error != 0) {
    logWrite("Application: cannot start " + printable(program) + ": " + std::strerror(error) + "\n");
    return false;
  }
  return true;
}

bool Application::canOpenURL(const std::string& url) const {
  const std::string scheme = urlScheme(url);
  return !scheme.empty() &&
         std::find(openableSchemes_.begin(), openableSchemes_.end(), scheme) != openableSchemes_.end();
}

void Application::setOpenableSchemes(std::vector<std::string> schemes) {
  for (std::string& s : schemes) s = lower(s);
  openableSchemes_ = std::move(schemes);
}

void Application::setURLOpener(std::string program) { opener_ = program.empty() ? "xdg-open" : std::move(program); }

std::vector<std::string> Application::openedURLs() const {
  std::lock_guard<std::mutex> lock(openers_->mutex);
  return openers_->opened;
}

void Application::clearOpenedURLs() {
  std::lock_guard<std::mutex> lock(openers_->mutex);
  openers_->opened.clear();
}

void Application::waitForURLOpeners() {
  std::unique_lock<std::mutex> lock(openers_->mutex);
  openers_->exited.wait(lock, [this] { return openers_->running == 0; });
}

}  // namespace host
