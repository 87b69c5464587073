// A growable array of values, indexed from 0, as the object interface hands out lists.
#pragma once

#include <vector>

template <class T>
class AcArray {
 public:
  AcArray() = default;
  explicit AcArray(int initPhysicalLength) { items_.reserve(initPhysicalLength > 0 ? initPhysicalLength : 0); }

  int length() const { return static_cast<int>(items_.size()); }
  int logicalLength() const { return length(); }
  bool isEmpty() const { return items_.empty(); }
  // Appends and gives the new item's index.
  int append(const T& value) {
    items_.push_back(value);
    return length() - 1;
  }
  AcArray& append(const AcArray& other) {
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return *this;
  }
  AcArray& insertAt(int index, const T& value) {
    items_.insert(items_.begin() + index, value);
    return *this;
  }
  AcArray& removeAt(int index) {
    items_.erase(items_.begin() + index);
    return *this;
  }
  AcArray& removeLast() {
    items_.pop_back();
    return *this;
  }
  AcArray& removeAll() {
    items_.clear();
    return *this;
  }
  AcArray& setLogicalLength(int n) {
    items_.resize(n > 0 ? n : 0);
    return *this;
  }
  bool contains(const T& value, int start = 0) const {
    int at = -1;
    return find(value, at, start);
  }
  // The index of the first item equal to value, or -1.
  int find(const T& value) const {
    int at = -1;
    find(value, at);
    return at;
  }
  // Whether an item at or after start equals value; its index in foundAt.
  bool find(const T& value, int& foundAt, int start = 0) const {
    for (int i = start < 0 ? 0 : start; i < length(); ++i)
      if (items_[i] == value) {
        foundAt = i;
        return true;
      }
    return false;
  }

  T& operator[](int index) { return items_[index]; }
  const T& operator[](int index) const { return items_[index]; }
  T& at(int index) { return items_.at(index); }
  const T& at(int index) const { return items_.at(index); }
  T& first() { return items_.front(); }
  T& last() { return items_.back(); }
  const T* asArrayPtr() const { return items_.data(); }
  T* asArrayPtr() { return items_.data(); }

 private:
  std::vector<T> items_;
};
