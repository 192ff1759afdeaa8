#include "editing/export_mp3.h"

#include <lame/lame.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/offline_render.h"
#include "editing/edit_context.h"
#include "editing/sample_file_builder.h"
#include "editing/song_render.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "project/document.h"

namespace {

// The encoder's worst case for one block (1.25 bytes per frame and 7200 bytes), also enough for a flush,
// the tags and the final information frame.
constexpr size_t kOutputBytes = kRenderBlockFrames * 5 / 4 + 7200;

struct EncoderCloser {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Encoder = std::unique_ptr<lame_global_flags, EncoderCloser>;

// The encoder's tag setters take Latin-1; text beyond it goes into the version 2 tag as UTF-16.
void SetTextTag(lame_global_flags* encoder, const std::string& text, const char* frameId,
                void (*setLatin1)(lame_global_flags*, const char*)) {
  if (text.empty()) return;
  const std::u16string wide = Utf8ToUtf16(text);
  std::string latin1;
  for (const char16_t unit : wide) {
    if (unit > 0xFF) {
      const std::u16string marked = u"\uFEFF" + wide;  // the byte order mark the encoder expects
      id3tag_set_textinfo_utf16(encoder, frameId, reinterpret_cast<const unsigned short*>(marked.c_str()));
      return;
    }
    latin1 += static_cast<char>(unit);
  }
  setLatin1(encoder, latin1.c_str());
}

Encoder MakeEncoder(const ProjectAbout& about) {
  Encoder encoder(lame_init());
  if (!encoder) return encoder;
  lame_global_flags* flags = encoder.get();
  lame_set_in_samplerate(flags, 44100);
  lame_set_out_samplerate(flags, 44100);
  lame_set_num_channels(flags, 2);
  lame_set_mode(flags, JOINT_STEREO);
  lame_set_VBR(flags, vbr_off);
  lame_set_brate(flags, kExportMp3BitRate);
  // The information frame tells players the encoder's delay and padding, so the song keeps its length.
  lame_set_bWriteVbrTag(flags, 1);
  // The tags are placed by hand: the information frame's place must be known.
  lame_set_write_id3tag_automatic(flags, 0);
  id3tag_init(flags);
  if (!about.title.empty() || !about.author.empty()) id3tag_add_v2(flags);  // 31 bytes do not fit version 1
  SetTextTag(flags, about.title, "TIT2", id3tag_set_title);
  SetTextTag(flags, about.author, "TPE1", id3tag_set_artist);
  if (lame_init_params(flags) < 0) encoder.reset();
  return encoder;
}

bool WriteBytes(AtomicFileWriter& writer, const std::vector<uint8_t>& bytes, size_t count) {
  return count == 0 || writer.Write(bytes.data(), count);
}

}  // namespace

int ExportMp3(EditContext& ctx, PlaybackMixer& mixer, const std::string& path) {
  if (SongMixFrames(ctx.Doc()) <= 0) return kOpNoSelection;
  const Encoder encoder = MakeEncoder(ctx.Doc().about);
  if (!encoder) return kOpOutOfMemory;
  lame_global_flags* flags = encoder.get();
  AtomicFileWriter writer(path, SampleFileBuilder::kStreamBuffer);
  if (!writer.IsOpen()) return kOpOpenError;

  std::vector<uint8_t> out(kOutputBytes);
  size_t tagBytes = lame_get_id3v2_tag(flags, out.data(), out.size());
  if (tagBytes > out.size()) {
    out.resize(tagBytes);
    tagBytes = lame_get_id3v2_tag(flags, out.data(), out.size());
  }
  if (!WriteBytes(writer, out, tagBytes)) return kOpWriteError;
  // The encoder's first frame is a placeholder for the information frame.
  const auto informationAt = static_cast<off_t>(tagBytes);

  int result = RenderSongWithProgress(
      ctx, mixer, {kExportMp3Title, "Please wait!"}, [&](const int16_t* block, int32_t frames) {
        // The encoder only reads the samples; its interface is not const.
        const int encoded = lame_encode_buffer_interleaved(flags, const_cast<int16_t*>(block), frames,
                                                           out.data(), static_cast<int>(out.size()));
        if (encoded < 0) return kOpOutOfMemory;
        return WriteBytes(writer, out, static_cast<size_t>(encoded)) ? kOpSuccess : kOpWriteError;
      });
  if (result != kOpSuccess) return result;

  const int flushed = lame_encode_flush(flags, out.data(), static_cast<int>(out.size()));
  if (flushed < 0) return kOpOutOfMemory;
  if (!WriteBytes(writer, out, static_cast<size_t>(flushed))) return kOpWriteError;
  const size_t trailer = lame_get_id3v1_tag(flags, out.data(), out.size());
  if (trailer <= out.size() && !WriteBytes(writer, out, trailer)) return kOpWriteError;
  const size_t information = lame_get_lametag_frame(flags, out.data(), out.size());
  if (information > 0 && information <= out.size()) {
    if (fseeko(writer.Stream(), informationAt, SEEK_SET) != 0 || !WriteBytes(writer, out, information))
      return kOpWriteError;
  }
  return writer.Commit() ? kOpSuccess : kOpWriteError;
}
