// Types a file's bytes into this process's console as key presses, then runs a program on that
// console with its standard output in a file, and ends with the program's exit status. This is
// how the tests reach a console on Windows: a Ctrl-Z typed there is a key press, not a byte.
// Usage: console_keys INPUT OUTPUT PROGRAM   (INPUT: a line feed is Enter, byte 26 is Ctrl-Z)
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

INPUT_RECORD KeyPress(char byte) {
  INPUT_RECORD record = {};
  record.EventType = KEY_EVENT;
  KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  key.bKeyDown = TRUE;
  key.wRepeatCount = 1;
  if (byte == '\n') {
    key.wVirtualKeyCode = VK_RETURN;
    key.uChar.UnicodeChar = L'\r';
  } else if (byte == 26) {
    key.wVirtualKeyCode = 'Z';
    key.dwControlKeyState = LEFT_CTRL_PRESSED;
    key.uChar.UnicodeChar = 26;
  } else {
    key.wVirtualKeyCode = static_cast<WORD>(VkKeyScanA(byte) & 0xff);
    key.uChar.UnicodeChar = static_cast<unsigned char>(byte);
  }
  return record;
}

int Fail(const char* what) {
  const std::string report = std::string("console_keys: ") + what + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), report.data(), static_cast<DWORD>(report.size()),
            &written, nullptr);
  return 125;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: console_keys INPUT OUTPUT PROGRAM");
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) return Fail("cannot read INPUT");
  const std::string input((std::istreambuf_iterator<char>(file)), {});

  const HANDLE console = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(console, &mode)) return Fail("standard input is not a console");
  std::vector<INPUT_RECORD> keys;
  for (const char typed_byte : input) keys.push_back(KeyPress(typed_byte));
  DWORD typed = 0;
  if (!keys.empty() &&
      (!WriteConsoleInputW(console, keys.data(), static_cast<DWORD>(keys.size()), &typed) ||
       typed != keys.size()))
    return Fail("cannot type into the console");

  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  const HANDLE output = CreateFileA(argv[2], GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) return Fail("cannot create OUTPUT");
  STARTUPINFOA start = {};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = console;
  start.hStdOutput = output;
  start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  std::string command = std::string("\"") + argv[3] + "\"";
  if (!CreateProcessA(argv[3], &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                      &process))
    return Fail("cannot start PROGRAM");
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 125;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(output);
  return static_cast<int>(status);
}
