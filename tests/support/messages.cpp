/*
 * Records, for the tests, the messages and questions the program sends through
 * data::SetMessageSink, and fails tests on ones they did not expect. RecordingMessageSink keeps
 * every message and question and answers each question from a queue the test fills beforehand.
 * ScopedMessageSink installs a sink and restores the one it replaced. A listener installs
 * UnexpectedMessages for each test's run and clears it afterwards, so any message outside a
 * recording sink fails the test.
 */
#include "support/messages.h"

#include <gtest/gtest.h>

#include "support/writer_runs.h"

namespace tolvar::test {

RecordingMessageSink::~RecordingMessageSink() {
  // A queued answer still left when the sink goes means a question the test scripted was never
  // asked.
  if (!answers.empty()) ADD_FAILURE() << answers.size() << " scripted answer(s) left: the question never came";
}

void RecordingMessageSink::Show(std::string_view text, data::MessageStyle style, std::string_view title) {
  NoMessageInsideATransaction(text);
  messages.push_back({std::string(text), style, std::string(title)});
}

bool RecordingMessageSink::AskYesNo(std::string_view text, std::string_view title, bool questionIcon) {
  NoMessageInsideATransaction(text);
  questions.push_back({std::string(text), data::MessageStyle::Question, std::string(title)});
  questionIcons.push_back(questionIcon);
  // An unscripted question fails the test and is answered No (false).
  if (answers.empty()) {
    ADD_FAILURE() << "question nobody scripted an answer to: " << text;
    return false;
  }
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

// SetMessageSink returns the sink it replaced, kept here for the destructor to put back.
ScopedMessageSink::ScopedMessageSink(data::MessageSink* sink) : previous_(data::SetMessageSink(sink)) {}

ScopedMessageSink::~ScopedMessageSink() { data::SetMessageSink(previous_); }

void UnexpectedMessages::Show(std::string_view text, data::MessageStyle /*style*/, std::string_view /*title*/) {
  ADD_FAILURE() << "message the test did not expect: " << text;
}

bool UnexpectedMessages::AskYesNo(std::string_view text, std::string_view /*title*/, bool /*questionIcon*/) {
  ADD_FAILURE() << "question the test did not expect: " << text;
  return false;
}

namespace {

class UnexpectedMessagesPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*info*/) override { data::SetMessageSink(&sink_); }
  // Clears the sink between tests, so nothing installed for one test stays for the next.
  void OnTestEnd(const ::testing::TestInfo& /*info*/) override { data::SetMessageSink(nullptr); }
  UnexpectedMessages sink_;
};

}  // namespace

void InstallUnexpectedMessages() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedMessagesPerTest);
}

}  // namespace tolvar::test
