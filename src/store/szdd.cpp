/*
 * Decodes an SZDD stream one byte at a time with a small state machine. The feed loop hands each
 * byte to the header or the body step according to the current state, and partial headers, control
 * bits and half-read matches stay in members, so a piece may end anywhere. Both literals and
 * matches go through one output step, which also notices when the declared length is reached. The
 * outcome is read from the final state, so it is meaningful only after the last piece.
 */
#include "store/szdd.h"

namespace bilvano::szdd {
namespace {

constexpr unsigned char magic[magicSize] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr std::size_t methodOffset = 8;
constexpr std::size_t nameCharacterOffset = 9;
constexpr std::size_t lengthOffset = 10;
constexpr unsigned char methodA = 'A';
// Works as a modulo because the window size is a power of two: 4095 + 1 wraps to 0.
constexpr std::size_t windowMask = windowSize - 1;
constexpr unsigned minimumMatch = 3;

} // namespace

bool isSzdd(std::string_view leading) {
  if (leading.size() < magicSize) return false;
  for (std::size_t i = 0; i < magicSize; ++i)
    if (static_cast<unsigned char>(leading[i]) != magic[i]) return false;
  return true;
}

Expander::Expander() { window_.fill(' '); }

void Expander::feed(std::string_view input, std::string& output) {
  for (const char c : input) {
    const auto byte = static_cast<unsigned char>(c);
    switch (state_) {
    case State::Header:
      headerByte(byte);
      break;
    case State::Body:
      bodyByte(byte, output);
      break;
    case State::Done:
      // Everything the header promised is out; whatever follows does not belong.
      state_ = State::Failed;
      failure_ = Outcome::Overlong;
      return;
    case State::Failed:
      return;
    }
  }
}

void Expander::headerByte(unsigned char byte) {
  // The index stays at 13 or below, because the fourteenth byte always moves the state out of
  // Header.
  const std::size_t index = headerFill_++;
  header_[index] = byte;
  if (index < magicSize && byte != magic[index]) {
    state_ = State::Failed;
    failure_ = Outcome::NotSzdd;
    return;
  }
  if (index == methodOffset && byte != methodA) {
    state_ = State::Failed;
    failure_ = Outcome::UnknownMethod;
    return;
  }
  if (headerFill_ < headerSize) return;

  declared_ = static_cast<std::uint32_t>(header_[lengthOffset]) |
              static_cast<std::uint32_t>(header_[lengthOffset + 1]) << 8 |
              static_cast<std::uint32_t>(header_[lengthOffset + 2]) << 16 |
              static_cast<std::uint32_t>(header_[lengthOffset + 3]) << 24;
  // A declared length of 0 must skip Body: put() compares only after storing, so it would let one
  // byte out.
  state_ = declared_ == 0 ? State::Done : State::Body;
}

bool Expander::put(unsigned char byte, std::string& output) {
  window_[writePosition_] = byte;
  writePosition_ = (writePosition_ + 1) & windowMask;
  output.push_back(static_cast<char>(byte));
  if (++produced_ < declared_) return true;
  state_ = State::Done;
  return false;
}

void Expander::bodyByte(unsigned char byte, std::string& output) {
  if (controlBitsLeft_ == 0) {
    control_ = byte;
    controlBitsLeft_ = 8;
    return;
  }
  if ((control_ & 1u) != 0) {
    put(byte, output);
  } else if (!haveMatchLow_) {
    matchLow_ = byte;
    haveMatchLow_ = true;
    return; // the token is complete with its second byte
  } else {
    haveMatchLow_ = false;
    // The bytes 0xF0 0xF2 give position 0xF0 | 0xF00 = 4080 and length 2 + 3 = 5.
    const std::size_t position = matchLow_ | (static_cast<std::size_t>(byte & 0xF0) << 4);
    const unsigned length = (byte & 0x0Fu) + minimumMatch;
    for (unsigned i = 0; i < length; ++i) {
      if (!put(window_[(position + i) & windowMask], output)) {
        // The declared length ends inside this match: the stream holds more than the
        // header says.
        if (i + 1 < length) {
          // This replaces the Done that put() has just set. A match whose last byte is also the
          // last declared one leaves Done in place.
          state_ = State::Failed;
          failure_ = Outcome::Overlong;
        }
        break;
      }
    }
  }
  control_ >>= 1;
  --controlBitsLeft_;
}

Outcome Expander::finish() const {
  switch (state_) {
  case State::Done:
    return Outcome::Complete;
  case State::Failed:
    return failure_;
  case State::Header:
  case State::Body:
    break;
  }
  // Still in Header or Body, so the input ran out before the declared length was produced.
  return Outcome::Truncated;
}

bool Expander::failed() const { return state_ == State::Failed; }

std::optional<std::uint32_t> Expander::declaredLength() const {
  if (headerFill_ < headerSize) return std::nullopt;
  return declared_;
}

std::optional<char> Expander::missingNameCharacter() const {
  if (headerFill_ < headerSize) return std::nullopt;
  return static_cast<char>(header_[nameCharacterOffset]);
}

Expansion expand(std::string_view compressed) {
  Expander expander;
  Expansion result{Outcome::Truncated, {}};
  expander.feed(compressed, result.data);
  result.outcome = expander.finish();
  return result;
}

} // namespace bilvano::szdd
