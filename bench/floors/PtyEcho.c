// Floor: a key's way through a terminal program at its shortest. In raw mode, writes back each
// byte it reads, one write per byte, until it reads "q".
#include <termios.h>
#include <unistd.h>

int main(void) {
  struct termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  struct termios raw = saved;
  cfmakeraw(&raw);
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return 1;
  if (write(STDOUT_FILENO, "ready", 5) != 5) return 1;
  char key = 0;
  while (key != 'q' && read(STDIN_FILENO, &key, 1) == 1) {
    if (write(STDOUT_FILENO, &key, 1) != 1) break;
  }
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return 0;
}
