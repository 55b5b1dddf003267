/*
 * Implements the message service. Each show or input fills an empty title from the process-wide
 * application title, then hands the request to the installed service's present or presentInput.
 * Until a service is installed, NoMessages throws std::logic_error naming the box's text or
 * prompt. ScriptedMessages can install itself for its lifetime, restoring the service it replaced
 * when destroyed, so nested instances restore correctly only when destroyed in reverse order of
 * creation. It answers from queues filled by answer and reply, consumed front first, and records
 * each request with the answer it got.
 */
#include "platform/messages.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace platform {

namespace {

class NoMessages : public Messages {
protected:
    Answer present(const MessageRequest& request) override
    {
        throw std::logic_error("no message service installed; box not shown: " + request.text);
    }
    std::optional<std::string> presentInput(const InputRequest& request) override
    {
        throw std::logic_error("no message service installed; input box not shown: " + request.prompt);
    }
};

using Slot = ServiceSlot<Messages, NoMessages>;

// The mutex guards the title so applicationTitle and setApplicationTitle may run on any thread;
// the function-local static supplies the default "WSDist" until the first set.
std::mutex titleMutex;
std::string& titleStorage()
{
    static std::string title = "WSDist";
    return title;
}

}  // namespace

std::vector<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK: return {Answer::OK};
    case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    // Reached only for a value outside the enum; a single OK keeps answersOf from ever returning
    // an empty list, which defaultAnswer's front() relies on.
    return {Answer::OK};
}

Answer defaultAnswer(Buttons buttons, DefaultButton which)
{
    const auto answers = answersOf(buttons);
    const auto index = static_cast<std::size_t>(which);
    // The DefaultButton's index picks from the left; past the end it falls back to the first
    // button. Example: YesNo with Third gives index 2 of a two-answer list, so Yes.
    return index < answers.size() ? answers[index] : answers.front();
}

std::string_view answerName(Answer answer)
{
    switch (answer) {
    case Answer::OK: return "OK";
    case Answer::Cancel: return "Cancel";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Retry: return "Retry";
    case Answer::Abort: return "Abort";
    case Answer::Ignore: return "Ignore";
    }
    return "?";
}

std::string applicationTitle()
{
    std::lock_guard lock(titleMutex);
    // Returns a copy taken under the lock, so the caller never reads the string while another
    // thread replaces it.
    return titleStorage();
}

void setApplicationTitle(std::string title)
{
    std::lock_guard lock(titleMutex);
    titleStorage() = std::move(title);
}

Answer Messages::show(MessageRequest request)
{
    // The title is resolved here, before present, so a ScriptedMessages records the title the box
    // would actually show.
    if (request.title.empty())
        request.title = applicationTitle();
    return present(request);
}

Answer Messages::show(std::string text, std::string title, Buttons buttons, Icon icon, DefaultButton defaultButton)
{
    return show(MessageRequest{std::move(text), std::move(title), buttons, icon, defaultButton});
}

bool Messages::askYesNo(std::string text, std::string title, Icon icon, DefaultButton defaultButton)
{
    return show(std::move(text), std::move(title), Buttons::YesNo, icon, defaultButton) == Answer::Yes;
}

std::optional<std::string> Messages::input(InputRequest request)
{
    if (request.title.empty())
        request.title = applicationTitle();
    return presentInput(request);
}

std::optional<std::string> Messages::input(std::string prompt, std::string title, std::string defaultText)
{
    return input(InputRequest{std::move(prompt), std::move(title), std::move(defaultText)});
}

Messages& messages()
{
    return Slot::current();
}

Messages* setMessages(Messages* service)
{
    return Slot::install(service);
}

ScriptedMessages::ScriptedMessages(Install install)
{
    // With Install::No the service is left alone, and installed_ stays false so the destructor
    // does not reinstall previous_.
    if (install == Install::Yes) {
        previous_ = setMessages(this);
        installed_ = true;
    }
}

ScriptedMessages::~ScriptedMessages()
{
    if (installed_)
        setMessages(previous_);
}

ScriptedMessages& ScriptedMessages::answer(Answer a)
{
    answers_.push_back(a);
    return *this;
}

ScriptedMessages& ScriptedMessages::answer(std::initializer_list<Answer> answers)
{
    answers_.insert(answers_.end(), answers.begin(), answers.end());
    return *this;
}

ScriptedMessages& ScriptedMessages::reply(std::string text)
{
    replies_.emplace_back(std::move(text));
    return *this;
}

ScriptedMessages& ScriptedMessages::replyCancel()
{
    replies_.emplace_back(std::nullopt);
    return *this;
}

// Only message boxes are listed; input boxes are kept apart in asked_.
std::vector<std::string> ScriptedMessages::texts() const
{
    std::vector<std::string> out;
    out.reserve(shown_.size());
    for (const auto& s : shown_)
        out.push_back(s.request.text);
    return out;
}

const ScriptedMessages::Shown& ScriptedMessages::last() const
{
    if (shown_.empty())
        throw std::logic_error("no message box was shown");
    return shown_.back();
}

// The fallback answer and the installation are kept; only queues and records are emptied.
void ScriptedMessages::clear()
{
    answers_.clear();
    replies_.clear();
    shown_.clear();
    asked_.clear();
}

Answer ScriptedMessages::present(const MessageRequest& request)
{
    const auto offered = answersOf(request.buttons);
    const auto offers = [&](Answer a) { return std::find(offered.begin(), offered.end(), a) != offered.end(); };
    // Starting answer: the fallback where the box offers it, else the default button. Example:
    // fallback Cancel on a YesNo box is not offered, so Yes (First) is used.
    Answer a = fallback_ && offers(*fallback_) ? *fallback_ : defaultAnswer(request.buttons, request.defaultButton);
    // A queued answer always wins over the fallback and default, and is used up even if it then
    // throws below.
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
    }
    // A rejected answer is not recorded in shown_.
    if (!offers(a))
        throw std::logic_error("scripted answer " + std::string(answerName(a)) +
                               " is not a button of the box: " + request.text);
    shown_.push_back(Shown{request, a});
    return a;
}

std::optional<std::string> ScriptedMessages::presentInput(const InputRequest& request)
{
    // Without a queued reply the default text is returned, even when empty: only replyCancel
    // yields nothing.
    std::optional<std::string> a = request.defaultText;
    if (!replies_.empty()) {
        a = std::move(replies_.front());
        replies_.pop_front();
    }
    asked_.push_back(Asked{request, a});
    return a;
}

}  // namespace platform
