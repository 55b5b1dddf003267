#pragma once
// Message boxes and input boxes as a service, so that logic and screens ask
// their questions the same way with a window (ui/qt_messages) or without
// one (ScriptedMessages, in tests).

#include "platform/service.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };
// Which of the box's buttons Enter presses, counted from the left.
enum class DefaultButton { First, Second, Third };

struct MessageRequest {
    std::string text;
    std::string title;  // empty: the application's title
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    DefaultButton defaultButton = DefaultButton::First;
};

struct InputRequest {
    std::string prompt;
    std::string title;  // empty: the application's title
    std::string defaultText;
};

// The answers a box of these buttons offers, left to right.
std::vector<Answer> answersOf(Buttons buttons);
// The answer of the box's default button (the first when it has fewer).
Answer defaultAnswer(Buttons buttons, DefaultButton which);
// "OK", "Cancel", "Yes", ... for messages of the tests.
std::string_view answerName(Answer answer);

// The title of a box that names none.
std::string applicationTitle();
void setApplicationTitle(std::string title);

class Messages {
public:
    virtual ~Messages() = default;

    // Shows the box and returns the button chosen. An empty title becomes the
    // application's title before the box is shown (and recorded).
    Answer show(MessageRequest request);
    Answer show(std::string text, std::string title = {}, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
                DefaultButton defaultButton = DefaultButton::First);
    // Yes/No question; true for Yes.
    bool askYesNo(std::string text, std::string title = {}, Icon icon = Icon::Question,
                  DefaultButton defaultButton = DefaultButton::First);

    // Input box with OK and Cancel: the text typed, or nothing on Cancel.
    std::optional<std::string> input(InputRequest request);
    std::optional<std::string> input(std::string prompt, std::string title = {}, std::string defaultText = {});

protected:
    virtual Answer present(const MessageRequest& request) = 0;
    virtual std::optional<std::string> presentInput(const InputRequest& request) = 0;
};

// The process-wide service. Until one is installed, every box throws
// std::logic_error, so a test that meets an unexpected box fails loudly.
Messages& messages();
// Installs `service` (nullptr: none) and returns the one it replaces.
Messages* setMessages(Messages* service);
using MessagesScope = ScopedService<Messages, &setMessages>;

// Records every box and answers from scripts: each answer queued is used
// once, in order; with the queue empty a box gets its default button and an
// input box its default text (as if Enter were pressed). A queued answer
// that the box does not offer throws std::logic_error.
class ScriptedMessages : public Messages {
public:
    struct Shown {
        MessageRequest request;
        Answer answer;
    };
    struct Asked {
        InputRequest request;
        std::optional<std::string> answer;
    };

    // Installs itself as the current service for its lifetime when asked.
    enum class Install { No, Yes };
    explicit ScriptedMessages(Install install = Install::Yes);
    ~ScriptedMessages() override;

    ScriptedMessages& answer(Answer a);
    ScriptedMessages& answer(std::initializer_list<Answer> answers);
    ScriptedMessages& reply(std::string text);
    ScriptedMessages& replyCancel();
    // Used in place of the default button while the queue is empty, on the
    // boxes that offer it.
    void setDefaultAnswer(std::optional<Answer> a) { fallback_ = a; }

    const std::vector<Shown>& shown() const { return shown_; }
    const std::vector<Asked>& asked() const { return asked_; }
    std::vector<std::string> texts() const;  // the texts of the boxes shown, in order
    const Shown& last() const;               // throws std::logic_error when none was shown
    std::size_t pendingAnswers() const { return answers_.size() + replies_.size(); }
    void clear();

protected:
    Answer present(const MessageRequest& request) override;
    std::optional<std::string> presentInput(const InputRequest& request) override;

private:
    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> replies_;
    std::optional<Answer> fallback_;
    std::vector<Shown> shown_;
    std::vector<Asked> asked_;
    Messages* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace platform
