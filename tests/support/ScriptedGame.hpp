// The real headless game as a child process fed its script a few lines at a time, so a test can
// change the world around it (a server that heals, say) between two dumps.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include <nlohmann/json.hpp>

#include "platform/base/TestSupport.hpp"

namespace varnok::testsupport {

class ScriptedGame {
 public:
  // Starts `varnok --headless --script -` on `data` with English texts, the extra `settings`
  // ("NAME=value") in its environment and the extra `arguments` on its command line.
  ScriptedGame(const platformtest::TempDir& data, const std::vector<std::string>& settings,
               const std::vector<std::string>& arguments);
  // Ends the script and waits for the game.
  ~ScriptedGame();
  ScriptedGame(const ScriptedGame&) = delete;
  ScriptedGame& operator=(const ScriptedGame&) = delete;

  // Sends the lines and a `dump`, and gives the state the game printed; null when the game
  // printed nothing within a generous bound (it hung or died: see errors()).
  nlohmann::json dumpAfter(const std::string& lines);

  // Ends the script and gives the game's exit status (-1 when it did not exit normally).
  int finish();
  // Sends the game a signal (SIGTERM, say) while it waits for its next line.
  void sendSignal(int signal);
  // What the game wrote to stderr so far.
  std::string errors() const;

 private:
  std::string nextLine();

  platformtest::TempDir scratch_;
  pid_t child_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  std::string pending_;
  int status_ = -1;
};

}  // namespace varnok::testsupport
