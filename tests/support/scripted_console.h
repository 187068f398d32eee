#pragma once
// A console for tests: its input comes from a script of lines and keys given
// in advance, and everything written to it is recorded as one transcript.

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/console.h"

namespace mmix::test {

class ScriptedConsole : public Console {
  public:
    ScriptedConsole() = default;
    // Lines answer ReadLine in order, the characters of keys answer ReadKey.
    explicit ScriptedConsole(std::initializer_list<std::string> lines, std::string_view keys = {})
        : keys_(keys.begin(), keys.end()) {
        for (const std::string& line : lines) AddLine(line);
    }

    // A read delivers at most 255 characters of a line; the script keeps
    // no more, so that a line given back is the line as it was.
    void AddLine(std::string line) {
        if (line.size() > MaxLine) line.resize(MaxLine);
        lines_.push_back(std::move(line));
    }
    void AddKeys(std::string_view keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

    // Whether ReadLine writes the line it returns and a line end, as a user's
    // typing appears on a real console (on by default).
    void SetEchoLines(bool echo) { echoLines_ = echo; }

    // Called when a read finds the script used up (before it returns the empty
    // line or 0), for example to set the machine's HaltMessage.
    void OnInputExhausted(std::function<void()> action) { onExhausted_ = std::move(action); }

    // Console.
    void WriteText(std::string_view text) override { output_ += text; }
    void EndLine() override { output_ += '\n'; }
    std::string ReadLine() override {
        tookInput_ = !lines_.empty();
        if (lines_.empty()) {
            Exhausted();
            return {};
        }
        std::string line = std::move(lines_.front());
        lines_.pop_front();
        ++linesRead_;
        if (echoLines_) {
            WriteText(line);
            EndLine();
        }
        return line;
    }
    uint8_t ReadKey() override {
        tookInput_ = !keys_.empty();
        if (keys_.empty()) {
            Exhausted();
            return 0;
        }
        auto key = static_cast<uint8_t>(keys_.front());
        keys_.pop_front();
        ++keysRead_;
        return key;
    }
    bool KeyWaiting() override { return !keys_.empty(); }
    void ProgramExit() override { ++exits_; }

    // Taking steps back.
    uint64_t OutputLength() const override { return output_.size(); }
    void TruncateOutput(uint64_t length) override {
        if (length < output_.size()) output_.resize(length);
    }
    bool LastReadTookInput() const override { return tookInput_; }
    void GiveBackKeys(std::string_view keys) override {
        keys_.insert(keys_.begin(), keys.begin(), keys.end());
        keysRead_ -= static_cast<int>(keys.size());
    }
    void GiveBackLine(std::string line) override {
        lines_.push_front(std::move(line));
        --linesRead_;
    }

    // The transcript: everything written, each line end as "\n".
    const std::string& Output() const { return output_; }
    // The transcript cut at its line ends; an unfinished last line is included.
    std::vector<std::string> OutputLines() const {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = output_.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(output_.substr(start, end - start));
        }
        if (start < output_.size()) lines.push_back(output_.substr(start));
        return lines;
    }
    void ClearOutput() { output_.clear(); }

    int LinesRead() const { return linesRead_; }
    int KeysRead() const { return keysRead_; }
    int LinesLeft() const { return static_cast<int>(lines_.size()); }
    int KeysLeft() const { return static_cast<int>(keys_.size()); }
    // The script still to be read.
    const std::deque<std::string>& PendingLines() const { return lines_; }
    std::string PendingKeys() const { return std::string(keys_.begin(), keys_.end()); }
    // Reads that found the script used up.
    int ReadsPastEnd() const { return readsPastEnd_; }
    int ExitCalls() const { return exits_; }

  private:
    static constexpr size_t MaxLine = 255;

    void Exhausted() {
        ++readsPastEnd_;
        if (onExhausted_) onExhausted_();
    }

    std::deque<std::string> lines_;
    std::deque<char> keys_;
    std::string output_;
    bool echoLines_ = true;
    bool tookInput_ = true;
    std::function<void()> onExhausted_;
    int linesRead_ = 0;
    int keysRead_ = 0;
    int readsPastEnd_ = 0;
    int exits_ = 0;
};

}  // namespace mmix::test
