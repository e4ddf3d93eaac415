// A small two-dimensional array indexed [i, j] (i outer, j inner), as footprints use.
#pragma once

#include <cassert>
#include <vector>

namespace game {

template <class T>
class Array2D {
 public:
  Array2D() = default;
  Array2D(int rows, int columns, const T& fill = T())
      : rows_(rows), columns_(columns), items_(std::size_t(rows) * columns, fill) {}

  int rows() const { return rows_; }        // extent of the first index (Xsize)
  int columns() const { return columns_; }  // extent of the second index (Zsize)
  bool empty() const { return items_.empty(); }

  typename std::vector<T>::reference operator()(int i, int j) {
    assert(i >= 0 && i < rows_ && j >= 0 && j < columns_);
    return items_[std::size_t(i) * columns_ + j];
  }
  typename std::vector<T>::const_reference operator()(int i, int j) const {
    assert(i >= 0 && i < rows_ && j >= 0 && j < columns_);
    return items_[std::size_t(i) * columns_ + j];
  }
  // Elements in index order: i outer, j inner.
  const std::vector<T>& items() const { return items_; }

 private:
  int rows_ = 0, columns_ = 0;
  std::vector<T> items_;
};

}  // namespace game
