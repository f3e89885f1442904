// The text of an answer, which doubles as its question's next default: bytes in a block that grows
// in place.
#include "answer_text.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace {

// The smallest block, room for every usual answer and most others.
constexpr std::size_t LeastRoom = 16;

// realloc, failing as new fails: the new handler is called as long as there is one and it
// returns, and then std::bad_alloc is thrown. The dialogue's handler reports the failure and ends
// the program.
void* Reallocate(void* block, std::size_t size) {
  for (;;) {
    if (void* grown = std::realloc(block, size)) return grown;
    const std::new_handler handler = std::get_new_handler();
#if defined(__cpp_exceptions)
    if (handler == nullptr) throw std::bad_alloc();
#else
    if (handler == nullptr) std::abort();
#endif
    handler();
  }
}

}  // namespace

char AnswerText::no_bytes_[1] = {};

AnswerText::~AnswerText() {
  if (capacity_ > 0) std::free(bytes_);
}

void AnswerText::Append(std::string_view text) {
  char* const room = MakeRoom(text.size());
  if (!text.empty()) std::memcpy(room, text.data(), text.size());
  size_ += text.size();
}

void AnswerText::Release() {
  if (capacity_ > 0) std::free(bytes_);
  bytes_ = no_bytes_;
  size_ = capacity_ = 0;
}

void AnswerText::swap(AnswerText& other) noexcept {
  std::swap(bytes_, other.bytes_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
}

// Doubles the room, or more when more is needed, keeping the text.
void AnswerText::Grow(std::size_t needed) {
  std::size_t room = capacity_ > needed / 2 ? 2 * capacity_ : needed;
  if (room < LeastRoom) room = LeastRoom;
  bytes_ = static_cast<char*>(Reallocate(capacity_ > 0 ? bytes_ : nullptr, room));
  capacity_ = room;
}

// Room for `needed` bytes, the text not kept: a new block rather than a grown one, so that the old
// bytes are not copied for nothing.
void AnswerText::Renew(std::size_t needed) {
  Release();
  const std::size_t room = needed < LeastRoom ? LeastRoom : needed;
  bytes_ = static_cast<char*>(Reallocate(nullptr, room));
  capacity_ = room;
}
