// Decoding ahead of the start's pictures: the list file, the worker threads and the hand-over.
#include "host/image/StartupPictures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/foundation/AtomicFile.h"

namespace host {

namespace {

// A list is a few dozen paths; anything far larger is not one of ours.
constexpr std::size_t kListLimit = 256 * 1024;
constexpr unsigned kMaxWorkers = 4;

// Which file a path named when it was read: a file replaced or rewritten since differs.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  static FileIdentity of(const struct stat& st) {
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  }
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

// Reads a whole regular file of at most limit bytes, with the identity of what was read. Quiet:
// a file that cannot be read here is read again by its caller, which reports what is wrong.
bool readQuietly(const std::string& path, std::size_t limit, std::string& out, FileIdentity& identity) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= limit;
  if (ok) {
    try {
      out.resize(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  std::size_t done = 0;
  while (ok && done < out.size()) {
    const ssize_t n = ::read(fd, &out[done], out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // shorter than it was: what was read is what the file held
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!ok) return false;
  out.resize(done);
  identity = FileIdentity::of(st);
  return true;
}

struct Entry {
  enum class Stage { Waiting, Decoding, Done, Taken };
  explicit Entry(std::string p) : path(std::move(p)) {}
  const std::string path;
  // Guarded by State::mutex; image and identity are written by whoever moved stage to Decoding.
  Stage stage = Stage::Waiting;
  bool decoded = false;
  FileIdentity identity;
  DecodedImage image;
};

struct State {
  std::mutex mutex;
  std::condition_variable decoded;  // an entry left Decoding
  bool recording = false;
  bool stopping = false;
  std::string listPath;
  std::string listRead;  // the list file as read, to leave an unchanged list unwritten
  // Shared with the workers and with a take under way, so finish may drop them at any time.
  std::vector<std::shared_ptr<Entry>> entries;
  std::unordered_map<std::string, std::shared_ptr<Entry>> byPath;
  std::size_t next = 0;  // the next entry a worker looks at
  std::vector<std::string> asked;
  std::unordered_set<std::string> askedOnce;
  std::vector<std::thread> workers;

  // A program that ends without finish still ends its workers rather than abort.
  ~State() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    for (std::thread& worker : workers) worker.join();
  }
};

State& state() {
  static State s;
  return s;
}

// Decodes an entry whose stage the caller moved to Decoding, outside the lock, and publishes it.
void decode(State& s, Entry& entry) {
  std::string bytes;
  FileIdentity identity;
  DecodedImage image;
  const bool ok = readQuietly(entry.path, kDefaultReadLimit, bytes, identity) && !bytes.empty() &&
                  ImageCodec::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image);
  std::lock_guard<std::mutex> lock(s.mutex);
  entry.decoded = ok;
  entry.identity = identity;
  entry.image = std::move(image);
  entry.stage = Entry::Stage::Done;
  s.decoded.notify_all();
}

void work(State& s) {
  for (;;) {
    std::shared_ptr<Entry> entry;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      while (!s.stopping && s.next < s.entries.size() && s.entries[s.next]->stage != Entry::Stage::Waiting) ++s.next;
      if (s.stopping || s.next == s.entries.size()) return;
      entry = s.entries[s.next++];
      entry->stage = Entry::Stage::Decoding;
    }
    decode(s, *entry);
  }
}

// The absolute paths of a list, each once, in order; other lines are dropped.
std::vector<std::string> parseList(const std::string& text) {
  std::vector<std::string> paths;
  std::unordered_set<std::string> seen;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] != '/' || line.find('\0') != std::string::npos) continue;
    if (seen.insert(line).second) paths.push_back(std::move(line));
  }
  return paths;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void StartupPictures::start(const std::string& listPath) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.recording) return;
  s.recording = true;
  s.stopping = false;
  s.listPath = listPath;
  s.listRead.clear();
  FileIdentity unused;
  if (!readQuietly(listPath, kListLimit, s.listRead, unused)) s.listRead.clear();
  for (std::string& path : parseList(s.listRead)) {
    auto entry = std::make_shared<Entry>(path);
    s.byPath.emplace(std::move(path), entry);
    s.entries.push_back(std::move(entry));
  }
  s.next = 0;
  // Leave a core to the main thread, which sets up the GL driver meanwhile.
  const unsigned cores = std::thread::hardware_concurrency();
  const std::size_t count =
      std::min<std::size_t>({kMaxWorkers, std::max(1u, cores > 1 ? cores - 1 : 1u), s.entries.size()});
  for (std::size_t i = 0; i < count; ++i) {
    try {
      s.workers.emplace_back(work, std::ref(s));
    } catch (const std::system_error&) {
      break;  // fewer workers; take() decodes what none of them reached
    }
  }
}

bool StartupPictures::take(const std::string& fullPath, DecodedImage& out) {
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  if (!s.recording) return false;
  if (s.askedOnce.insert(fullPath).second) s.asked.push_back(fullPath);
  auto found = s.byPath.find(fullPath);
  if (found == s.byPath.end()) return false;
  std::shared_ptr<Entry> entry = found->second;
  if (entry->stage == Entry::Stage::Waiting) {
    // No worker has reached it yet: decode it here rather than wait behind the others.
    entry->stage = Entry::Stage::Decoding;
    lock.unlock();
    decode(s, *entry);
    lock.lock();
  }
  s.decoded.wait(lock, [&] { return entry->stage != Entry::Stage::Decoding; });
  if (entry->stage != Entry::Stage::Done) return false;
  entry->stage = Entry::Stage::Taken;
  if (!entry->decoded) return false;
  DecodedImage image = std::move(entry->image);
  const FileIdentity identity = entry->identity;
  lock.unlock();
  // A file replaced or rewritten since it was read is decoded again by the caller.
  struct stat st {};
  if (::stat(fullPath.c_str(), &st) != 0 || !(FileIdentity::of(st) == identity)) return false;
  out = std::move(image);
  return true;
}

void StartupPictures::finish() {
  State& s = state();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.recording) return;
    s.recording = false;
    s.stopping = true;
    workers.swap(s.workers);
  }
  for (std::thread& worker : workers) worker.join();
  std::vector<std::string> asked;
  std::string listPath, listRead;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.clear();
    s.byPath.clear();
    s.askedOnce.clear();
    asked.swap(s.asked);
    listPath.swap(s.listPath);
    listRead.swap(s.listRead);
  }
  std::string list;
  for (const std::string& path : asked) {
    if (path[0] == '/' && path.find('\n') == std::string::npos && isRegularFile(path)) list += path + "\n";
  }
  if (list != listRead) writeFileAtomically(listPath, list);
}

}  // namespace host
