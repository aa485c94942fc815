// Decoding ahead of the start's pictures: the list file, the worker threads and the hand-over.
#include "host/image/StartupPictures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/foundation/AtomicFile.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Threads.h"

namespace host {

namespace {

// A list is a few dozen paths; anything far larger is not one of ours.
constexpr std::size_t kListLimit = 256 * 1024;
constexpr unsigned kMaxWorkers = 4;

// A file by its device and inode: every spelling of one path, links included, is one key.
using FileKey = std::pair<dev_t, ino_t>;

// The canonical form of path (links and "." and ".." resolved); "" when it does not resolve.
std::string canonical(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// True when path lies below folder (both absolute, with "." and ".." resolved and no trailing "/").
bool isBelow(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  const std::string inside = folder == "/" ? folder : folder + "/";
  return path.size() > inside.size() && path.compare(0, inside.size(), inside) == 0;
}

// path with "." and ".." resolved as names (no link followed) and no trailing "/".
std::string lexical(const std::string& path) {
  std::string p = std::filesystem::path(path).lexically_normal().string();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The bundle folder as the program names it and in its canonical form: a list's paths may spell
// it either way.
struct BundleFolder {
  std::string named;
  std::string resolved;

  static BundleFolder of(const std::string& path) { return BundleFolder{lexical(path), canonical(path)}; }
};

// True, with what stat says of it, for a path that names a regular file inside the bundle: the
// only files a start's list may name. The path as written is compared with the bundle's first,
// so that a line naming anything else (a path on a network mount that does not answer) is
// skipped before the file system is asked about it; then what it leads to, every link resolved,
// must be a regular file inside the bundle's canonical folder. Anything else a list holds (a
// device, a file elsewhere, a folder) is no picture of the start's, and is never read.
bool isBundlePicture(const std::string& path, const BundleFolder& bundle, struct stat& st) {
  const std::string written = lexical(path);
  if (written.empty() || written[0] != '/' ||
      !(isBelow(written, bundle.named) || isBelow(written, bundle.resolved)))
    return false;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && isBelow(canonical(path), bundle.resolved);
}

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
  std::size_t held = 0;  // the bytes of image counted in State::held
};

struct State {
  std::mutex mutex;
  std::condition_variable decoded;  // an entry left Decoding
  bool recording = false;
  bool stopping = false;
  std::string listPath;
  std::string listRead;  // the list file as read, to leave an unchanged list unwritten
  BundleFolder bundle;   // where every listed file must be
  // Shared with the workers and with a take under way, so finish may drop them at any time.
  std::vector<std::shared_ptr<Entry>> entries;
  std::map<FileKey, std::shared_ptr<Entry>> byFile;
  std::size_t next = 0;  // the next entry a worker looks at
  // The decoded bytes the workers hold for takes to come, and the most they may: a picture that
  // would pass it is left to its loader.
  std::size_t held = 0;
  std::size_t heldLimit = 0;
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
// A worker's picture (ahead) is held until taken, so its pixels must fit in what is left of the
// bound; one decoded for a take waiting on it goes straight to its loader.
void decode(State& s, Entry& entry, bool ahead) {
  std::string bytes;
  FileIdentity identity;
  DecodedImage image;
  std::size_t held = 0;
  ImageCodec::Admit admit;
  if (ahead) {
    admit = [&s, &held](std::size_t pixels) {
      std::lock_guard<std::mutex> lock(s.mutex);
      if (pixels > s.heldLimit - s.held) return false;
      s.held += pixels;
      held = pixels;
      return true;
    };
  }
  const std::size_t readLimit = ahead ? std::min(kDefaultReadLimit, s.heldLimit) : kDefaultReadLimit;
  const bool ok =
      readQuietly(entry.path, readLimit, bytes, identity) && !bytes.empty() &&
      ImageCodec::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image, admit);
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!ok) {
    s.held -= held;
    held = 0;
  }
  entry.decoded = ok;
  entry.identity = identity;
  entry.image = std::move(image);
  entry.held = held;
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
    decode(s, *entry, true);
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

void joinWorkers(State& s) {
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    workers.swap(s.workers);
  }
  for (std::thread& worker : workers) worker.join();
}

}  // namespace

void StartupPictures::start(const std::string& listPath, std::size_t heldLimit) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.recording) return;
  s.recording = true;
  s.stopping = false;
  s.listPath = listPath;
  s.listRead.clear();
  s.bundle = BundleFolder::of(Bundle::mainPath());
  s.held = 0;
  s.heldLimit = heldLimit;
  FileIdentity unused;
  if (!readQuietly(listPath, kListLimit, s.listRead, unused)) s.listRead.clear();
  for (std::string& path : parseList(s.listRead)) {
    struct stat st {};
    if (!isBundlePicture(path, s.bundle, st)) continue;
    auto entry = std::make_shared<Entry>(std::move(path));
    if (s.byFile.emplace(FileKey(st.st_dev, st.st_ino), entry).second) s.entries.push_back(std::move(entry));
  }
  s.next = 0;
  // Leave a core to the main thread, which sets up the GL driver meanwhile.
  const unsigned cores = std::thread::hardware_concurrency();
  const std::size_t count =
      std::min<std::size_t>({kMaxWorkers, std::max(1u, cores > 1 ? cores - 1 : 1u), s.entries.size()});
  for (std::size_t i = 0; i < count; ++i) {
    std::thread worker;
    // Fewer workers, or none: take() decodes what none of them reached.
    if (!startThread(worker, "the start's picture decoders", "the pictures are decoded as they are loaded",
                     [&s] { work(s); }))
      break;
    s.workers.push_back(std::move(worker));
  }
}

bool StartupPictures::take(const std::string& fullPath, DecodedImage& out) {
  State& s = state();
  // Found by the file it names, however the list or the loader spells its path.
  struct stat named {};
  const bool exists = ::stat(fullPath.c_str(), &named) == 0;
  std::unique_lock<std::mutex> lock(s.mutex);
  if (!s.recording) return false;
  if (s.askedOnce.insert(fullPath).second) s.asked.push_back(fullPath);
  if (!exists) return false;
  auto found = s.byFile.find(FileKey(named.st_dev, named.st_ino));
  if (found == s.byFile.end()) return false;
  std::shared_ptr<Entry> entry = found->second;
  if (entry->stage == Entry::Stage::Waiting) {
    // No worker has reached it yet: decode it here rather than wait behind the others.
    entry->stage = Entry::Stage::Decoding;
    lock.unlock();
    decode(s, *entry, false);
    lock.lock();
  }
  s.decoded.wait(lock, [&] { return entry->stage != Entry::Stage::Decoding; });
  if (entry->stage != Entry::Stage::Done) return false;
  entry->stage = Entry::Stage::Taken;
  s.held -= entry->held;
  entry->held = 0;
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

void StartupPictures::waitForDecoders() { joinWorkers(state()); }

void StartupPictures::finish() {
  State& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.recording) return;
    s.recording = false;
    s.stopping = true;
  }
  joinWorkers(s);
  std::vector<std::string> asked;
  std::string listPath, listRead;
  BundleFolder bundle;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.clear();
    s.byFile.clear();
    s.askedOnce.clear();
    s.held = 0;
    asked.swap(s.asked);
    listPath.swap(s.listPath);
    listRead.swap(s.listRead);
    std::swap(bundle, s.bundle);
  }
  // The bundle's regular files that were asked for, each once.
  std::string list;
  std::set<FileKey> listed;
  for (const std::string& path : asked) {
    struct stat st {};
    if (!path.empty() && path[0] == '/' && path.find('\n') == std::string::npos &&
        isBundlePicture(path, bundle, st) && listed.insert(FileKey(st.st_dev, st.st_ino)).second)
      list += path + "\n";
  }
  if (list != listRead) writeFileAtomically(listPath, list);
}

}  // namespace host
