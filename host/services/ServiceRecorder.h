// What a stand-in service was asked, for tests to read: the service keeps a recorder only while a
// test has installed one, and the recorder keeps only the latest entries, so the product itself
// never keeps an unbounded record.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace host {

template <typename Entry>
class ServiceRecorder {
 public:
  static constexpr std::size_t kDefaultCapacity = 256;

  explicit ServiceRecorder(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // Keeps the entry, dropping the oldest beyond the capacity.
  void add(Entry entry) {
    if (capacity_ == 0) return;
    if (entries_.size() == capacity_) entries_.pop_front();
    entries_.push_back(std::move(entry));
  }
  std::vector<Entry> entries() const { return std::vector<Entry>(entries_.begin(), entries_.end()); }

 private:
  std::size_t capacity_;
  std::deque<Entry> entries_;
};

}  // namespace host
