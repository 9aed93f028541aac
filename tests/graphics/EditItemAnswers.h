// Answers the item dialogs of the graphical input in tests and records what was asked.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace editanswers {

// Every dialog from now on is answered by answer(kind, nr): 1 OK, 2 Cancel; the (kind, nr) pairs
// asked are appended to the log. Stop() restores the real dialogs.
void Start(std::function<int(int kind, int nr)> answer);
void Stop();
std::vector<std::pair<int, int>>& Asked();

}  // namespace editanswers
