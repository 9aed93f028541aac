// Answers the item dialogs of the graphical input in tests.
#include "EditItemAnswers.h"

#include "graphics/dialogs/OswEditItem.h"

namespace editanswers {
namespace {

std::function<int(int, int)> gAnswer;

int Answer(QWidget*, int kind, int nr)
{
    Asked().emplace_back(kind, nr);
    return gAnswer ? gAnswer(kind, nr) : 1;
}

}  // namespace

void Start(std::function<int(int kind, int nr)> answer)
{
    gAnswer = std::move(answer);
    Asked().clear();
    OswSetEditItemHandler(Answer);
}

void Stop()
{
    OswSetEditItemHandler(nullptr);
    gAnswer = nullptr;
}

std::vector<std::pair<int, int>>& Asked()
{
    static std::vector<std::pair<int, int>> asked;
    return asked;
}

}  // namespace editanswers
