#include "store/mapped_records.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>


namespace bilvano {

MappedRecords::MappedRecords(const RecordFile& file) : length_(file.recordLength()) {
  count_ = file.count();
  if (count_ == 0) return;
  mappedBytes_ = static_cast<std::size_t>(count_) * length_;
  // A descriptor of its own, read-only: the mapping must not depend on the file staying
  // open in the store.
  const int fd = ::open(file.path().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    void* mapping = ::mmap(nullptr, mappedBytes_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (mapping != MAP_FAILED) {
      mapping_ = mapping;
      data_ = static_cast<const char*>(mapping);
      return;
    }
  }
  mappedBytes_ = 0;
  count_ = file.readRecords(0, count_, copy_);
  data_ = copy_.data();
}

MappedRecords::~MappedRecords() {
  if (mapping_) ::munmap(mapping_, mappedBytes_);
}

} // namespace bilvano
