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
        : lines_(lines), keys_(keys.begin(), keys.end()) {}

    void AddLine(std::string line) { lines_.push_back(std::move(line)); }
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
        if (lines_.empty()) {
            Exhausted();
            return {};
        }
        std::string line = std::move(lines_.front());
        lines_.pop_front();
        if (line.size() > 255) line.resize(255);
        ++linesRead_;
        if (echoLines_) {
            WriteText(line);
            EndLine();
        }
        return line;
    }
    uint8_t ReadKey() override {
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
    // Reads that found the script used up.
    int ReadsPastEnd() const { return readsPastEnd_; }
    int ExitCalls() const { return exits_; }

  private:
    void Exhausted() {
        ++readsPastEnd_;
        if (onExhausted_) onExhausted_();
    }

    std::deque<std::string> lines_;
    std::deque<char> keys_;
    std::string output_;
    bool echoLines_ = true;
    std::function<void()> onExhausted_;
    int linesRead_ = 0;
    int keysRead_ = 0;
    int readsPastEnd_ = 0;
    int exits_ = 0;
};

}  // namespace mmix::test
