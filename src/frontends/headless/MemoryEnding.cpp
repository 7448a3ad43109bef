// The ending for lack of memory, and the wrappers of the C library's allocator that lead to it.
#include "frontends/headless/MemoryEnding.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cstddef>
#include <new>

#include "cli/ProgramEdge.h"
#include "frontends/headless/WholeFile.h"

namespace syllogrid {

namespace {

// The program's name once the ending is armed; until then a failed allocation is returned as
// the C library returns it.
std::string_view armedProgram;

}  // namespace

void endForLackOfMemory() {
  removeUnfinishedFile();
  constexpr std::string_view Problem = ": out of memory\n";
  const std::string_view name = armedProgram.empty() ? std::string_view("syllogrid") : armedProgram;
  iovec parts[2] = {{const_cast<char*>(name.data()), name.size()},
                    {const_cast<char*>(Problem.data()), Problem.size()}};
  if (::writev(STDERR_FILENO, parts, 2) < 0) {
    // Nothing more can be said.
  }
  ::_exit(FailureStatus);
}

void endProgramWhenMemoryRunsOut(std::string_view program) {
  armedProgram = program;
  std::set_new_handler(endForLackOfMemory);
}

}  // namespace syllogrid

// [SECTION] The C library's allocator, wrapped

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define SYLLOGRID_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SYLLOGRID_OWN_ALLOCATOR 1
#endif

#if !defined(SYLLOGRID_OWN_ALLOCATOR) && defined(__GLIBC__)

extern "C" {

void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

namespace {

void* orEnd(void* block, bool failed) {
  if (failed && !syllogrid::armedProgram.empty()) syllogrid::endForLackOfMemory();
  return block;
}

}  // namespace

void* malloc(std::size_t size) noexcept {
  void* block = __libc_malloc(size);
  return orEnd(block, block == nullptr);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  void* block = __libc_calloc(count, size);
  return orEnd(block, block == nullptr && count != 0 && size != 0);
}

// realloc(block, 0) frees the block and gives nothing back: no failure.
void* realloc(void* block, std::size_t size) noexcept {
  void* moved = __libc_realloc(block, size);
  return orEnd(moved, moved == nullptr && size != 0);
}

}  // extern "C"

#endif
