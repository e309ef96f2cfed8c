// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/videofile.h"

#include "pictures/atomicwrite.h"
#include "pictures/loadprogress.h"
#include "raster/failure.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

// The video as libavformat writes it, held in memory: it writes, and seeks back to fill in
// lengths (MP4's index, WebM's cues).
struct MemoryFile
{
    // The whole file so far; it becomes the finished video only once the trailer is written and
    // the AVIOContext's buffer is flushed.
    QByteArray bytes;
    // Where the next write begins. It may lie before the end, and then the write replaces bytes
    // there.
    qint64 position = 0;

    // Grows the array only if the write ends beyond it, so a length filled in later leaves what
    // follows intact: with 100 bytes held, 8 bytes written at 40 leave the size at 100 and the
    // position at 48.
    static int write(void *opaque, uint8_t *data, int size)
    {
        auto &file = *static_cast<MemoryFile *>(opaque);
        const qint64 end = file.position + size;
        if (end > file.bytes.size())
            file.bytes.resize(end);
        std::memcpy(file.bytes.data() + file.position, data, std::size_t(size));
        file.position = end;
        return size;
    }

    static int64_t seek(void *opaque, int64_t offset, int whence)
    {
        // AVSEEK_FORCE is a flag that may be joined to whence, so it is masked off before the
        // cases are compared.
        auto &file = *static_cast<MemoryFile *>(opaque);
        switch (whence & ~AVSEEK_FORCE) {
        // A question, not a move: the size is returned and the position stays.
        case AVSEEK_SIZE:
            return file.bytes.size();
        case SEEK_SET:
            file.position = offset;
            break;
        case SEEK_CUR:
            file.position += offset;
            break;
        case SEEK_END:
            file.position = file.bytes.size() + offset;
            break;
        default:
            return AVERROR(EINVAL);
        }
        return file.position;
    }
};

// Frees the context with its streams but not its pb, which has an owner of its own in IoFree.
struct FormatContextFree
{
    void operator()(AVFormatContext *context) const { avformat_free_context(context); }
};
struct CodecContextFree
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct FrameFree
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct PacketFree
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct IoFree
{
    // libavformat may have replaced the buffer given at the start, so the one to free is the one
    // the context holds now. It goes first, because avio_context_free frees only the context.
    void operator()(AVIOContext *io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
struct ScaleFree
{
    void operator()(SwsContext *scale) const { sws_freeContext(scale); }
};

// One palette for every frame of a GIF: median cut over the colours of all frames, counted at
// five bits a channel, and each of those 32768 colours mapped to the nearest of the palette.
class GifPalette
{
public:
    // Adds a frame to the counts; every frame has to be counted before choose. Rows are read as
    // QRgb, so the frame must be in a 32-bit format.
    void count(const QImage &frame)
    {
        for (int y = 0; y < frame.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                ++m_counts[binOf(row[x])];
        }
    }

    // The palette, and each bin's entry in it.
    void choose()
    {
        // A group of colours that will share one palette entry: its bins, and the number of pixels
        // counted in them.
        struct Box
        {
            std::vector<int> bins;
            qint64 weight = 0;
        };
        // The first box holds each colour that occurs. Bins with no pixels stay out, so they
        // neither widen a box nor use up an entry.
        std::vector<Box> boxes(1);
        for (int bin = 0; bin < binCount; ++bin) {
            if (m_counts[bin]) {
                boxes[0].bins.push_back(bin);
                boxes[0].weight += m_counts[bin];
            }
        }
        // Channel 0 is red (bits 10 to 14), 1 green (5 to 9), 2 blue (0 to 4), each from 0 to 31.
        const auto channel = [](int bin, int c) { return (bin >> (10 - 5 * c)) & 31; };
        while (boxes.size() < 256) {
            // The box of the widest weighted spread is split along its widest channel at its
            // weighted median.
            int chosen = -1, axis = 0;
            // Starts at 0 with a strict comparison below: two different bins differ in some
            // channel, so each box that can still be split beats it.
            qint64 best = 0;
            for (int k = 0; k < int(boxes.size()); ++k) {
                if (boxes[k].bins.size() < 2)
                    continue;
                for (int c = 0; c < 3; ++c) {
                    const auto [low, high] = std::minmax_element(boxes[k].bins.begin(), boxes[k].bins.end(),
                                                                 [&](int a, int b) { return channel(a, c) < channel(b, c); });
                    // Width times pixels: a box 4 wide with 1000 pixels (4000) is split before one
                    // 31 wide with 100 (3100).
                    const qint64 spread = qint64(channel(*high, c) - channel(*low, c)) * boxes[k].weight;
                    if (spread > best) {
                        best = spread;
                        chosen = k;
                        axis = c;
                    }
                }
            }
            // Each box is down to a single bin, so the pictures have fewer than 256 colours at
            // five bits and each has its own entry.
            if (chosen < 0)
                break;
            // The reference holds only until push_back below, which may move the boxes, so both
            // halves are finished before it.
            Box &box = boxes[std::size_t(chosen)];
            std::sort(box.bins.begin(), box.bins.end(), [&](int a, int b) { return channel(a, axis) < channel(b, axis); });
            qint64 half = 0;
            std::size_t cut = 0;
            // Bins 0 to cut stay in the box and the rest go to upper. Weights 80, 10, 10 stop at
            // once with cut 0, as 80 is already over half; weights 10, 20, 70 stop at cut 1, which
            // leaves the last bin for upper.
            while (cut + 2 < box.bins.size() && (half += m_counts[box.bins[cut]]) * 2 < box.weight)
                ++cut; // (never the last: a colour of more than half the weight, the white round the
                       // sphere, still leaves the others a box)
            Box upper;
            upper.bins.assign(box.bins.begin() + qsizetype(cut) + 1, box.bins.end());
            box.bins.resize(cut + 1);
            // Both weights are counted anew, since the next round compares boxes by them.
            for (Box *part : {&box, &upper}) {
                part->weight = 0;
                for (int bin : part->bins)
                    part->weight += m_counts[bin];
            }
            boxes.push_back(std::move(upper));
        }
        // Entries that get no box stay opaque black; no bin is mapped to them.
        m_palette.fill(0xFF000000);
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            // The entry is the mean of the box's bins, weighted by pixels. A bin covers 8 values a
            // channel and counts as its middle, v * 8 + 4: bin 31, for 248 to 255, counts as 252.
            double sum[3] = {};
            for (int bin : boxes[k].bins)
                for (int c = 0; c < 3; ++c)
                    sum[c] += m_counts[bin] * (channel(bin, c) * 8 + 4);
            // At least 1, so that a box without pixels does not divide by zero.
            const double w = double(std::max<qint64>(boxes[k].weight, 1));
            m_palette[k] = qRgb(int(sum[0] / w + 0.5), int(sum[1] / w + 0.5), int(sum[2] / w + 0.5));
        }
        // Bins that were never counted are mapped too, so that fill needs just one lookup a pixel
        // and no check.
        for (int bin = 0; bin < binCount; ++bin) {
            const int r = channel(bin, 0) * 8 + 4, g = channel(bin, 1) * 8 + 4, b = channel(bin, 2) * 8 + 4;
            int nearest = 0, distance = INT_MAX;
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                const int dr = qRed(m_palette[k]) - r, dg = qGreen(m_palette[k]) - g, db = qBlue(m_palette[k]) - b;
                // Squared distance in RGB; of equally near entries the first is kept.
                if (const int d = dr * dr + dg * dg + db * db; d < distance) {
                    distance = d;
                    nearest = int(k);
                }
            }
            m_entry[bin] = uint8_t(nearest);
        }
    }

    // The frame as palette entries, into frame (PAL8), the palette with it.
    void fill(const QImage &picture, AVFrame *frame) const
    {
        for (int y = 0; y < picture.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            // Rows of the frame may be padded, so each starts at a multiple of linesize, not of
            // the width.
            uint8_t *out = frame->data[0] + qsizetype(y) * frame->linesize[0];
            for (int x = 0; x < picture.width(); ++x)
                out[x] = m_entry[binOf(row[x])];
        }
        // PAL8 keeps its palette in the second plane: 256 entries of 4 bytes, laid out as QRgb is.
        std::memcpy(frame->data[1], m_palette.data(), AVPALETTE_SIZE);
    }

private:
    static constexpr int binCount = 1 << 15;
    // The top five bits of each channel: red 255, green 128, blue 8 give 31, 16 and 1, so bin 31 *
    // 1024 + 16 * 32 + 1 = 32257.
    static int binOf(QRgb colour) { return (qRed(colour) >> 3) << 10 | (qGreen(colour) >> 3) << 5 | qBlue(colour) >> 3; }

    // 64 bits, because 3600 frames of 1920 x 1080 in one colour already make some 7.5 thousand
    // million pixels in one bin.
    std::vector<qint64> m_counts = std::vector<qint64>(binCount);
    std::vector<uint8_t> m_entry = std::vector<uint8_t>(binCount);
    std::array<uint32_t, 256> m_palette {};
};

// Being noreturn, it lets callers go on after a failed test without an else or a return.
[[noreturn]] void cannotCreate(const QString &fileName, const QString &why)
{
    throw Failure(QStringLiteral("Cannot create file %1: %2").arg(fileName, why));
}

QString errorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}

// FFmpeg reports errors as negative numbers; zero and positive results are successes and pass.
void check(int result, const QString &fileName)
{
    if (result < 0)
        cannotCreate(fileName, errorText(result));
}

// The encoder's packets so far, into the file.
void writePackets(AVCodecContext *codec, AVStream *stream, AVFormatContext *format, AVPacket *packet, const QString &fileName)
{
    // One frame sent may yield no packet or several, so packets are taken until the encoder wants
    // another frame (EAGAIN) or has been emptied (AVERROR_EOF). Neither is an error, so both are
    // tested before check.
    for (;;) {
        const int received = avcodec_receive_packet(codec, packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        check(received, fileName);
        packet->duration = 1; // (one frame: without it MP4's edit list cuts the last one off)
        // The encoder counts in frames, the stream in units the muxer may have chosen: with units
        // of 1/1000 s at 25 frames a second, frame 3 becomes 120 and its duration 40. The duration
        // must be set before this, to be converted too.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank, ready for the next round.
        check(av_interleaved_write_frame(format, packet), fileName);
    }
}

} // namespace

std::optional<VideoFormat> videoFormatOf(const QString &fileName)
{
    // Only what follows the last dot counts: "a.mp4.GIF" is a GIF.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == u"webm")
        return VideoFormat::WebM;
    if (extension == u"mp4")
        return VideoFormat::Mp4;
    if (extension == u"gif")
        return VideoFormat::Gif;
    return std::nullopt;
}

void writeVideo(const QString &fileName, int count, int framesPerSecond, const std::function<QImage(int)> &frame,
                LoadProgress *progress)
{
    // The level holds for the whole process, not just for this call.
    av_log_set_level(AV_LOG_ERROR); // (the encoders' reports of their settings are for no one here)
    const std::optional<VideoFormat> kind = videoFormatOf(fileName);
    if (!kind)
        cannotCreate(fileName, QStringLiteral("a video ends in .webm, .mp4 or .gif"));
    if (count < 1 || count > maxVideoFrames || framesPerSecond < 1 || framesPerSecond > maxFramesPerSecond)
        cannotCreate(fileName, QStringLiteral("1 to %1 frames, 1 to %2 a second").arg(maxVideoFrames).arg(maxFramesPerSecond));
    // Called before each frame's work and once before the file is written; a cancel leaves by the
    // exception, and the owners below free what was made.
    const auto stopIfCancelled = [&](double done) {
        if (progress) {
            if (progress->cancelled())
                throw Failure(QStringLiteral("Cancelled"));
            progress->setDone(done);
        }
    };
    const bool gif = *kind == VideoFormat::Gif;
    // A GIF's palette first, from every frame.
    GifPalette palette;
    // Frame 0 sets the size that all later frames are compared with.
    QSize size = frame(0).size();
    if (gif) {
        for (int k = 0; k < count; ++k) {
            // Counting the colours is the first half of a GIF's progress, encoding the second.
            stopIfCancelled(0.5 * k / count);
            palette.count(frame(k).convertToFormat(QImage::Format_RGB32));
        }
        palette.choose();
    } else if (size.width() % 2 || size.height() % 2) {
        // 4:2:0 stores one colour sample for each 2 x 2 pixels, so an odd width or height would
        // leave half a sample over.
        cannotCreate(fileName, QStringLiteral("a WebM or MP4 video needs an even width and height, not %1 x %2")
                                   .arg(size.width())
                                   .arg(size.height()));
    }

    // Both arrays are indexed by the value of VideoFormat, so their order must follow the enum's.
    const char *const muxers[] = {"webm", "mp4", "gif"};
    const char *const encoders[] = {"libvpx-vp9", "libx264", "gif"};
    const AVCodec *encoder = avcodec_find_encoder_by_name(encoders[int(*kind)]);
    if (!encoder)
        cannotCreate(fileName, QStringLiteral("this FFmpeg has no %1 encoder").arg(encoders[int(*kind)]));
    AVFormatContext *formatMade = nullptr;
    check(avformat_alloc_output_context2(&formatMade, nullptr, muxers[int(*kind)], nullptr), fileName);
    const std::unique_ptr<AVFormatContext, FormatContextFree> format(formatMade);
    const std::unique_ptr<AVCodecContext, CodecContextFree> codec(avcodec_alloc_context3(encoder));
    if (!codec)
        cannotCreate(fileName, QStringLiteral("out of memory"));
    codec->width = size.width();
    codec->height = size.height();
    // One unit is one frame, which lets the frame's number serve as its time stamp below.
    codec->time_base = AVRational {1, framesPerSecond};
    codec->framerate = AVRational {framesPerSecond, 1};
    codec->pix_fmt = gif ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_YUV420P;
    // These only label the colours for the player; the scaler below has to convert to the same
    // range and matrix, or the colours would shift.
    codec->color_range = AVCOL_RANGE_MPEG;
    codec->colorspace = AVCOL_SPC_BT709;
    codec->color_primaries = AVCOL_PRI_BT709;
    codec->color_trc = AVCOL_TRC_BT709;
    // A key frame at least every two seconds, so that a player can seek: every 60 frames at 30 a
    // second.
    codec->gop_size = framesPerSecond * 2;
    // Such containers keep the codec's headers once in the file's own header instead of in the
    // stream. The encoder must know before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Near to lossless, and made quickly: a lesson's animation, not a film.
    if (*kind == VideoFormat::WebM) {
        // Private options take effect when the encoder is opened, so they are set before
        // avcodec_open2.
        av_opt_set(codec->priv_data, "crf", "18", 0);
        av_opt_set(codec->priv_data, "b", "0", 0);
        av_opt_set(codec->priv_data, "deadline", "realtime", 0);
        av_opt_set(codec->priv_data, "cpu-used", "8", 0);
        av_opt_set(codec->priv_data, "row-mt", "1", 0);
    } else if (*kind == VideoFormat::Mp4) {
        av_opt_set(codec->priv_data, "crf", "16", 0);
        av_opt_set(codec->priv_data, "preset", "veryfast", 0);
    }
    check(avcodec_open2(codec.get(), encoder, nullptr), fileName);
    AVStream *stream = avformat_new_stream(format.get(), nullptr);
    if (!stream)
        cannotCreate(fileName, QStringLiteral("out of memory"));
    // Only a wish: avformat_write_header may change it, which is why writePackets converts the
    // times.
    stream->time_base = codec->time_base;
    // Copied after the encoder is opened, since opening it makes the global headers that go along.
    check(avcodec_parameters_from_context(stream->codecpar, codec.get()), fileName);

    // Declared before io, which keeps a pointer to it, and so destroyed after it.
    MemoryFile memory;
    constexpr int bufferSize = 1 << 16;
    auto *buffer = static_cast<unsigned char *>(av_malloc(bufferSize));
    const std::unique_ptr<AVIOContext, IoFree> io(
        avio_alloc_context(buffer, bufferSize, 1, &memory, nullptr, &MemoryFile::write, &MemoryFile::seek));
    // Without a context nobody owns the buffer yet, so it is freed by hand.
    if (!io) {
        av_free(buffer);
        cannotCreate(fileName, QStringLiteral("out of memory"));
    }
    format->pb = io.get();
    check(avformat_write_header(format.get(), nullptr), fileName);

    const std::unique_ptr<AVFrame, FrameFree> picture(av_frame_alloc());
    const std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    picture->format = codec->pix_fmt;
    picture->width = size.width();
    picture->height = size.height();
    // Allocates by the format and size set just before.
    check(av_frame_get_buffer(picture.get(), 0), fileName);
    std::unique_ptr<SwsContext, ScaleFree> scale;
    if (!gif) {
        scale.reset(sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(), size.height(),
                                   AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr,
                                   nullptr, nullptr));
        const int *coefficients = sws_getCoefficients(SWS_CS_ITU709);
        // From full range (1) to limited range (0), so black 0 becomes luma 16 and white 255
        // becomes 235. 1 << 16 is 1.0 in 16.16 fixed point: contrast and saturation unchanged.
        sws_setColorspaceDetails(scale.get(), coefficients, 1, coefficients, 0, 0, 1 << 16, 1 << 16);
    }
    for (int k = 0; k < count; ++k) {
        stopIfCancelled(gif ? 0.5 + 0.5 * k / count : double(k) / count);
        const QImage image = frame(k).convertToFormat(QImage::Format_RGB32);
        // The picture's buffer and the scaler are made for this size, so another one must not get
        // past here.
        if (image.size() != size)
            cannotCreate(fileName, QStringLiteral("its frames are not all of one size"));
        // The encoder may still hold the last frame's buffer; then the picture gets one of its
        // own, and frames already sent are not overwritten.
        check(av_frame_make_writable(picture.get()), fileName);
        if (gif) {
            palette.fill(image, picture.get());
        } else {
            // Format_RGB32 lies in memory as blue, green, red and a filler byte on little-endian
            // machines, hence BGRA for the scaler.
            const uint8_t *rows[] = {image.constBits()};
            const int strides[] = {int(image.bytesPerLine())};
            sws_scale(scale.get(), rows, strides, 0, size.height(), picture->data, picture->linesize);
        }
        picture->pts = k;
        check(avcodec_send_frame(codec.get(), picture.get()), fileName);
        writePackets(codec.get(), stream, format.get(), packet.get(), fileName);
    }
    // A null frame ends the input: the encoder then gives out the packets it held back, which must
    // be written before the trailer.
    check(avcodec_send_frame(codec.get(), nullptr), fileName);
    writePackets(codec.get(), stream, format.get(), packet.get(), fileName);
    check(av_write_trailer(format.get()), fileName);
    // Up to 64 KB may still wait in the buffer; without the flush the end would be absent from
    // memory.bytes.
    avio_flush(io.get());
    // The last chance to cancel, before the disk is touched.
    stopIfCancelled(1);
    writeFileAtomically(fileName, memory.bytes);
}

QList<QImage> decodedVideo(const QString &fileName)
{
    const auto cannotRead = [&](int error) {
        return Failure(QStringLiteral("Cannot read video %1: %2").arg(fileName, errorText(error)));
    };
    AVFormatContext *opened = nullptr;
    // On failure avformat_open_input frees the context itself, so it gets an owner only
    // afterwards.
    if (const int error = avformat_open_input(&opened, QFile::encodeName(fileName).constData(), nullptr, nullptr); error < 0)
        throw cannotRead(error);
    // An input also has its file to close, which FormatContextFree would not do.
    const auto closeInput = [](AVFormatContext *context) { avformat_close_input(&context); };
    const std::unique_ptr<AVFormatContext, decltype(closeInput)> format(opened, closeInput);
    if (const int error = avformat_find_stream_info(format.get(), nullptr); error < 0)
        throw cannotRead(error);
    const AVCodec *decoder = nullptr;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0)
        throw cannotRead(index);
    const std::unique_ptr<AVCodecContext, CodecContextFree> codec(avcodec_alloc_context3(decoder));
    avcodec_parameters_to_context(codec.get(), format->streams[index]->codecpar);
    if (const int error = avcodec_open2(codec.get(), decoder, nullptr); error < 0)
        throw cannotRead(error);
    const std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    const std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    QList<QImage> frames;
    // Converts each frame the decoder has ready, and stops at any result but 0, be it a wish for
    // more data or the end.
    const auto receive = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            QImage image(frame->width, frame->height, QImage::Format_RGB32);
            // Made anew for each frame, from that frame's own size and format.
            const std::unique_ptr<SwsContext, ScaleFree> scale(
                sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width, frame->height,
                               AV_PIX_FMT_BGRA, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
            const int *coefficients = sws_getCoefficients(SWS_CS_ITU709);
            // The reverse of writeVideo's conversion: limited range in, full range out.
            sws_setColorspaceDetails(scale.get(), coefficients, 0, coefficients, 1, 0, 1 << 16, 1 << 16);
            uint8_t *rows[] = {image.bits()};
            const int strides[] = {int(image.bytesPerLine())};
            sws_scale(scale.get(), frame->data, frame->linesize, 0, frame->height, rows, strides);
            frames << image;
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        // EAGAIN means the packet was not taken, so the same one is sent again once receive has
        // made room. Packets of other streams are passed over.
        while (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) == AVERROR(EAGAIN))
            receive(); // (the decoder full: its frames first)
        av_packet_unref(packet.get());
        receive();
    }
    // A null packet ends the input, and the decoder gives out the frames it still held.
    avcodec_send_packet(codec.get(), nullptr);
    receive();
    return frames;
}
