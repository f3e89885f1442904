// The text of an answer, which doubles as its question's next default: bytes in a block that grows
// in place.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// Copies the `bytes` of an answer to `to`, which does not overlap them. Answers are mostly a few
// bytes (a letter, "51.47", "05:19:51"): up to 8 of them are moved here, the first and last four
// or two, which may overlap, or the one, where a library call would cost more than the copy.
// Longer ones go through memcpy.
inline void CopyAnswer(char* to, std::string_view bytes) {
  const char* from = bytes.data();
  const std::size_t size = bytes.size();
  if (size > 8) {
    std::memcpy(to, from, size);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + size - 2, from + size - 2, 2);
  } else if (size == 1) {
    *to = *from;
  }
}

// Bytes of any value, in one block of their own. Unlike a std::string, which moves to a new block
// at every doubling and copies itself there, it grows by realloc: the C library extends a block in
// place where it can, and moves a large one by remapping its pages (glibc), so that a huge answer
// gathered piece by piece is written into memory once. A short answer replacing a huge one takes
// a block of its own size again, and gives the huge one back.
//   AnswerText text("51,47");     text.size() == 5, std::string_view(text) == "51,47"
//   text.Append(" and more");     "51,47 and more"
//   text.Truncate(2);             "51"
// Running out of memory is what a failed new is: the new handler is called, as often as it returns,
// and without one std::bad_alloc is thrown (the program ends where exceptions are off).
class AnswerText {
 public:
  AnswerText() = default;
  explicit AnswerText(std::string_view text) { Append(text); }
  AnswerText(const AnswerText& other) : AnswerText(std::string_view(other)) {}
  AnswerText(AnswerText&& other) noexcept { swap(other); }
  AnswerText& operator=(AnswerText other) noexcept {
    swap(other);
    return *this;
  }
  // `text` may not be a part of this one.
  AnswerText& operator=(std::string_view text) {
    Replace(text);
    return *this;
  }
  ~AnswerText();

  // Never null, also when empty.
  const char* data() const { return bytes_; }
  char* data() { return bytes_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The bytes it holds room for without growing.
  std::size_t capacity() const { return capacity_; }
  operator std::string_view() const { return {bytes_, size_}; }

  // The text becomes `text`, which is not a part of it: copied over the old one when it fits the
  // room, which it keeps.
  void Replace(std::string_view text) {
    if (text.size() > capacity_) Renew(text.size());
    CopyAnswer(bytes_, text);
    size_ = text.size();
  }
  // Appends `text`, which is not a part of this one, growing to at least twice the room when it
  // does not fit.
  void Append(std::string_view text);
  // Room for `count` more bytes after the text, growing as Append does: where the caller writes
  // them before Extend counts them in.
  char* MakeRoom(std::size_t count) {
    if (count > capacity_ - size_) Grow(size_ + count);
    return bytes_ + size_;
  }
  // Counts in `count` bytes written into the room after the text.
  void Extend(std::size_t count) { size_ += count; }
  // Keeps the first `size` bytes, at most size() of them.
  void Truncate(std::size_t size) { size_ = size; }
  // Empties the text and gives its room back.
  void Release();
  void swap(AnswerText& other) noexcept;

 private:
  void Grow(std::size_t needed);
  void Renew(std::size_t needed);

  static char no_bytes_[1];
  char* bytes_ = no_bytes_;  // a block of capacity_ bytes of its own, or no_bytes_ without one
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
