// Floor: the least a terminal program does before its first frame. Writes 2 KB to its
// terminal in one write, then waits for a key, so that its memory can be read meanwhile.
#include <string.h>
#include <unistd.h>

int main(void) {
  char frame[2048];
  memset(frame, 'x', sizeof frame);
  if (write(STDOUT_FILENO, frame, sizeof frame) != (ssize_t)sizeof frame) return 1;
  char key;
  return read(STDIN_FILENO, &key, 1) == 1 ? 0 : 1;
}
