// The outgoing queue's bound (see outgoing_queue.h).
#include "host/captain/outgoing_queue.h"

#include <algorithm>

namespace qv::captain {

bool OutgoingQueue::push(std::shared_ptr<const std::string> text) {
  const std::size_t size = text->size();
  // The largest of the queued sizes and the new size is left out of the bound. With a bound of 10
  // and {4} queued, pushing 20 gives 4+20-20=4 and is taken; a following 8 gives 24+8-20=12 and is
  // refused. largest never exceeds bytes_+size, so the unsigned subtraction cannot wrap.
  const std::size_t largest = std::max(size, sizes_.empty() ? 0 : *sizes_.rbegin());
  if (bytes_ + size - largest > max_bytes_) return false;
  sizes_.insert(size);
  bytes_ += size;
  texts_.push_back(std::move(text));
  return true;
}

void OutgoingQueue::pop() {
  // Requires a non-empty queue.
  const std::size_t size = texts_.front()->size();
  // erase on an iterator removes only one entry, so other texts of the same size stay counted.
  sizes_.erase(sizes_.find(size));
  bytes_ -= size;
  texts_.pop_front();
}

}  // namespace qv::captain
