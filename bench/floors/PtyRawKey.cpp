// Floor: a C++ program with the C++ library, as the tutor is, that sets its terminal to raw
// mode, writes a 2 KB frame in one write and reads a key, then restores the terminal.
#include <termios.h>
#include <unistd.h>

#include <string>

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return 1;
  const std::string frame(2048, 'x');
  bool ok = write(STDOUT_FILENO, frame.data(), frame.size()) == static_cast<ssize_t>(frame.size());
  char key;
  ok = read(STDIN_FILENO, &key, 1) == 1 && ok;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return ok ? 0 : 1;
}
