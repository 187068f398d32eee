#pragma once
// The listing: address, code bytes and the source line with its comment.

#include <cstdint>
#include <string>
#include <vector>

namespace mmixasm {

class ListingWriter {
  public:
    // Addresses print with 4 digits when the whole program lies below #10000,
    // with 16 otherwise.
    explicit ListingWriter(int64_t origin);

    // One source line; shows its address when shows is set, and its bytes four
    // at a time, further bytes on continuation lines without source.
    void Add(bool shows, int64_t address, const std::vector<uint8_t>& bytes,
             const std::string& source);

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    std::string Address(int64_t address) const;

    int addressDigits_;
    std::vector<std::string> lines_;
};

}  // namespace mmixasm
