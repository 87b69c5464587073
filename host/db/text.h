// Text: an immutable wide string shared by reference counting. Copying one is a counter
// increment, so the many groups of a drawing that hold the same layer name or subclass marker
// share one string.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zyn::db {

class Text {
 public:
  Text() = default;
  Text(std::wstring text) : block_(text.empty() ? nullptr : new Block{{1}, std::move(text)}) {}
  Text(std::wstring_view text) : Text(std::wstring(text)) {}
  Text(const wchar_t* text) : Text(std::wstring(text ? text : L"")) {}
  Text(const Text& other) noexcept : block_(other.block_) { retain(); }
  Text(Text&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  Text& operator=(const Text& other) noexcept {
    Text copy(other);
    std::swap(block_, copy.block_);
    return *this;
  }
  Text& operator=(Text&& other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~Text() { release(); }

  const std::wstring& str() const { return block_ ? block_->text : none(); }
  operator const std::wstring&() const { return str(); }
  std::wstring_view view() const { return str(); }
  bool empty() const { return !block_; }
  size_t size() const { return str().size(); }
  const wchar_t* c_str() const { return str().c_str(); }
  // Whether both share one string (then they are equal without a comparison).
  bool sameAs(const Text& other) const { return block_ == other.block_; }

  friend bool operator==(const Text& a, const Text& b) { return a.block_ == b.block_ || a.str() == b.str(); }
  friend bool operator==(const Text& a, const std::wstring& b) { return a.str() == b; }
  friend bool operator==(const Text& a, std::wstring_view b) { return a.view() == b; }
  friend bool operator==(const Text& a, const wchar_t* b) { return a.view() == std::wstring_view(b); }
  friend auto operator<=>(const Text& a, const Text& b) { return a.str() <=> b.str(); }

 private:
  struct Block {
    std::atomic<uint32_t> references;
    std::wstring text;
  };
  static const std::wstring& none() {
    static const std::wstring nothing;
    return nothing;
  }
  void retain() const {
    if (block_) block_->references.fetch_add(1, std::memory_order_relaxed);
  }
  void release() {
    if (block_ && block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block_;
    block_ = nullptr;
  }
  Block* block_ = nullptr;
};

}  // namespace zyn::db
