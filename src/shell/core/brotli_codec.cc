/*
 * Decompresses one Brotli stream into a string by handing the whole input to a streaming decoder
 * and draining its output through a fixed 64 KiB buffer until the stream ends. The unique_ptr
 * frees the decoder on every return.
 */
#include "shell/core/brotli_codec.h"

#include <brotli/decode.h>

#include <memory>

namespace shell {

std::expected<std::string, std::string> brotli_decompress(std::string_view compressed) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) return std::unexpected("out of memory for the Brotli decoder");

  std::string out;
  auto* next_in = reinterpret_cast<const std::uint8_t*>(compressed.data());
  std::size_t available_in = compressed.size();
  // Output larger than the buffer comes back as NEEDS_MORE_OUTPUT; each pass appends what was
  // written (buffer size minus available_out) and loops.
  char buffer[64 * 1024];
  for (;;) {
    auto* next_out = reinterpret_cast<std::uint8_t*>(buffer);
    std::size_t available_out = sizeof buffer;
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    out.append(buffer, sizeof buffer - available_out);
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        if (available_in != 0) return std::unexpected("trailing bytes after the Brotli stream");
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        continue;
      // All input was given at once, so a request for more means the stream was cut short.
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        return std::unexpected("truncated Brotli stream");
      case BROTLI_DECODER_RESULT_ERROR:
        return std::unexpected(std::string("damaged Brotli stream: ") +
                               BrotliDecoderErrorString(BrotliDecoderGetErrorCode(decoder.get())));
    }
  }
}

}  // namespace shell
