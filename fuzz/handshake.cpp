// The score script's handshake answer, as the worker reads it: the value it
// hands over goes into the record, which is encoded for the submission.
#include <fuzzer/FuzzedDataProvider.h>

#include "online/score_server.h"
#include "online/submission_encoding.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  SubmissionInput player;
  player.name = input.ConsumeRandomLengthString(10);
  player.country = input.ConsumeRandomLengthString(10);
  player.score = input.ConsumeIntegral<std::int32_t>();
  // Taken last because it uses up every byte left; the name, country and score must be drawn
  // before it.
  const std::string answer = input.ConsumeRemainingBytesAsString();

  const std::string value = HandshakeValue(answer);
  fuzzing::Require(value.size() <= answer.size(), "value within the answer");
  // A '|' left in the value would split it into two fields once it stands in the record.
  fuzzing::Require(value.find('|') == std::string::npos, "value is one field");
  const ScoreServerSettings server;
  const std::string record = SubmissionRecord(player, server.key, value);
  // Five bytes are 40 bits, exactly eight five-bit letters, so no group is left part filled.
  fuzzing::Require(record.size() % 5 == 0, "record length a multiple of 5");
  const std::string bits = EncodeBitString(record);
  fuzzing::Require(bits.size() == 8 * record.size(), "eight bits a byte");
  const std::string encoded = EncodeFiveBitGroups(bits, server.alphabet);
  // A 10-byte record gives 80 bits and 16 letters; multiplying back also catches leftover bits
  // that an integer division would drop.
  fuzzing::Require(encoded.size() * 5 == bits.size(), "five bits a letter");
  for (const char c : encoded) {
    fuzzing::Require(server.alphabet.find(c) != std::string::npos, "letters of the alphabet");
  }
  return 0;
}
