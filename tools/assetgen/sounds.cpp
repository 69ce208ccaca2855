/*
 * Builds each sound as raw mono samples by summing decaying oscillators and filtered noise in a
 * Mixer, then encodes finished buffers to MP3 through LAME. Each recipe function sizes its own
 * Mixer in seconds, adds its notes and hits in any order, and calls finish last; since finish
 * rescales the sum, amplitudes inside a recipe matter only relative to each other. Random
 * generators have fixed seeds, so a rerun repeats the same sounds. Encoding is a separate step
 * that shares only the sample rate with the synthesis.
 */
#include "sounds.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "canvas.h"

namespace assetgen {

namespace {

enum class Timbre { Sine, Soft, Bell, Pluck, Pad };

// Equal temperament around note 69 at 440 Hz: 12 steps double the frequency, so 81 gives 880 Hz
// and 60 about 261.6 Hz.
double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A buffer that music is mixed into; a looping buffer wraps every sound past its end back to the
// start, which makes the whole loop periodic and its seam continuous.
class Mixer {
  public:
    // Rounding keeps a loop's length exact when the beat is not a round number of seconds: 32
    // beats of 60/140 s must give 604800 samples, not one fewer. A wrapping mixer needs a length
    // above zero, because add takes the index modulo the size.
    Mixer(double seconds, bool wrap)
        : samples_(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.f), wrap_(wrap) {}

    // Without wrapping, whatever lies past the end is dropped, so an effect's tail may overrun its
    // buffer.
    void add(size_t index, double value) {
        if (wrap_) {
            index %= samples_.size();
        }
        if (index < samples_.size()) {
            samples_[index] += static_cast<float>(value);
        }
    }

    // One note: attack, exponential decay with time constant `decay`, a release at its end.
    void tone(double start, double length, double hz, double amp, Timbre timbre,
              double decay = 1.0) {
        const double attack = timbre == Timbre::Pad ? 0.06 : 0.004, release = 0.05;
        size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
        // The release comes on top of `length`, so a note sounds for 50 ms longer than asked.
        // Back-to-back pads overlap by that much, and in a loop the last bar's tail lands on the
        // first.
        size_t count = static_cast<size_t>((length + release) * kSampleRate);
        for (size_t k = 0; k < count; ++k) {
            double t = static_cast<double>(k) / kSampleRate;
            // Attack and decay multiply, so a fast decay lowers the peak: with decay 0.008 and a 4
            // ms attack the envelope tops out at exp(-0.5), about 0.61. Starting from zero avoids
            // a click.
            double env = std::min(1.0, t / attack) * std::exp(-t / decay);
            if (t > length) {
                env *= std::max(0.0, 1.0 - (t - length) / release);
            }
            double ph = 2 * kPi * hz * t, v = 0;
            switch (timbre) {
                case Timbre::Sine:
                    v = std::sin(ph);
                    break;
                case Timbre::Soft:
                    v = std::sin(ph) + 0.3 * std::sin(2 * ph) + 0.12 * std::sin(3 * ph);
                    break;
                case Timbre::Bell:
                    // The upper partials sit at non-integer ratios, which gives the metallic
                    // colour, and fade faster than the fundamental, so the strike rings out as a
                    // plain sine.
                    v = std::sin(ph) + 0.4 * std::sin(2.76 * ph) * std::exp(-t * 6) +
                        0.2 * std::sin(5.4 * ph) * std::exp(-t * 10);
                    break;
                case Timbre::Pluck:
                    for (int h = 1; h <= 5; ++h) {
                        // Harmonic h starts at 1/h of the strength and fades h times as fast: the
                        // first has a time constant of 250 ms, the fifth 50 ms, so the note
                        // darkens as it rings.
                        v += std::sin(h * ph) * std::exp(-t * 4.0 * h) / h;
                    }
                    break;
                case Timbre::Pad:
                    // The slow sine shifts the second harmonic's phase back and forth about every
                    // 2.1 s, which keeps a held chord from sounding static.
                    v = std::sin(ph) + 0.25 * std::sin(2 * ph + std::sin(t * 3)) +
                        0.1 * std::sin(3 * ph);
                    break;
            }
            add(first + k, amp * env * v);
        }
    }

    void kick(double start, double amp) {
        size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
        double phase = 0;
        for (size_t k = 0; k < static_cast<size_t>(0.25 * kSampleRate); ++k) {
            double t = static_cast<double>(k) / kSampleRate;
            // The pitch slides from 140 Hz towards 50 Hz, so the phase is summed sample by sample;
            // multiplying the current frequency by t would give a different pitch curve.
            phase += 2 * kPi * (50 + 90 * std::exp(-t * 30)) / kSampleRate;
            add(first + k, amp * std::min(1.0, t / 0.002) * std::exp(-t * 14) * std::sin(phase));
        }
    }

    // Noise through a one-pole high-pass: hats (short) and claps (longer, louder).
    void noise(double start, double length, double amp, double brightness, unsigned seed) {
        std::minstd_rand gen(seed);
        std::uniform_real_distribution<double> white(-1.0, 1.0);
        size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
        double last = 0, lastOut = 0;
        for (size_t k = 0; k < static_cast<size_t>(length * kSampleRate); ++k) {
            double t = static_cast<double>(k) / kSampleRate;
            double in = white(gen);
            // A steady input adds nothing and the old output shrinks by `brightness` each sample,
            // so low frequencies die away. Values nearer 1 lower the cutoff and let more of the
            // noise through; it must stay below 1 to filter at all.
            double out = brightness * (lastOut + in - last);
            last = in;
            lastOut = out;
            // The decay scales with the length, so a hit of any length has fallen to about 4% when
            // it is cut off.
            add(first + k, amp * std::min(1.0, t / 0.001) * std::exp(-t / (length * 0.3)) * out);
        }
    }

    // Scales the loudest sample to `peak`, whatever the sum came to, which also undoes any excess
    // over 1 from overlapping notes.
    std::vector<float> finish(double peak) {
        float top = 0;
        for (float s : samples_) {
            top = std::max(top, std::abs(s));
        }
        // A silent buffer would divide by zero.
        if (top > 0) {
            for (float& s : samples_) {
                s = static_cast<float>(s * peak / top);
            }
        }
        if (!wrap_) {
            // Effects end in silence.
            size_t fade = std::min<size_t>(samples_.size(), kSampleRate / 100);
            // Runs backwards from the end: the last sample is multiplied by 0 and the gain rises
            // over 10 ms (441 samples). A loop skips this, since a fade would leave a dip at its
            // seam.
            for (size_t k = 0; k < fade; ++k) {
                samples_[samples_.size() - 1 - k] *= static_cast<float>(k) / fade;
            }
        }
        return samples_;
    }

  private:
    std::vector<float> samples_;
    bool wrap_;
};

// A body sliding from 165 Hz towards 55 Hz, under a burst of noise and a brief 320 Hz knock that
// mark the impact.
std::vector<float> drop() {
    Mixer m(0.45, false);
    size_t n = static_cast<size_t>(0.4 * kSampleRate);
    double phase = 0;
    for (size_t k = 0; k < n; ++k) {
        double t = static_cast<double>(k) / kSampleRate;
        phase += 2 * kPi * (55 + 110 * std::exp(-t * 18)) / kSampleRate;
        m.add(k, std::min(1.0, t / 0.002) * std::exp(-t * 9) * std::sin(phase));
    }
    m.noise(0, 0.12, 0.5, 0.6, 7);
    m.tone(0.0, 0.05, 320, 0.25, Timbre::Soft, 0.03);
    return m.finish(0.85);
}

std::vector<float> click() {
    Mixer m(0.09, false);
    // With its 50 ms release this tone ends at 0.09 s, exactly the buffer's length.
    m.tone(0, 0.04, 1320, 0.8, Timbre::Sine, 0.015);
    m.tone(0, 0.03, 2640, 0.3, Timbre::Sine, 0.008);
    m.noise(0, 0.01, 0.2, 0.9, 3);
    return m.finish(0.7);
}

std::vector<float> diamondDouble() {
    Mixer m(1.0, false);
    const int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) {
        m.tone(i * 0.07, 0.45, noteHz(notes[i]), 0.5, Timbre::Bell, 0.25);
    }
    // Takes the sixth 0.07 s step of the run, so the rising C major arpeggio ends on its highest
    // note, held slightly longer.
    m.tone(0.35, 0.5, noteHz(103), 0.3, Timbre::Bell, 0.3);
    return m.finish(0.8);
}

std::vector<float> diamondClaim() {
    Mixer m(1.5, false);
    const int scale[] = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
    std::minstd_rand gen(11);
    for (int i = 0; i < 14; ++i) {
        // Each step picks among three neighbouring notes and moves the window up by three,
        // wrapping at ten: i = 0 draws from entries 0 to 2, i = 3 from 9, 0 and 1. The scale is
        // pentatonic, so overlapping picks do not clash.
        int note = scale[(i * 3 + static_cast<int>(gen() % 3)) % 10];
        m.tone(i * 0.055, 0.35, noteHz(note), 0.35, Timbre::Bell, 0.2);
    }
    m.tone(0.8, 0.6, noteHz(96), 0.4, Timbre::Bell, 0.35);
    m.tone(0.8, 0.6, noteHz(100), 0.3, Timbre::Bell, 0.35);
    return m.finish(0.8);
}

struct Chord {
    int root;      // bass note
    int tones[3];  // pad voicing
};

// The city's theme: a relaxed C major walk, pads, bass, a bell melody and light hats.
std::vector<float> townTheme() {
    const double beat = 0.5;  // 120 bpm: 22050 samples a beat
    const int bars = 8;
    Mixer m(bars * 4 * beat, true);
    // C, A minor, F, G, played twice; the voicings stay within a few semitones of each other, so
    // the pads move smoothly.
    const Chord chords[bars] = {{48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
                                {43, {59, 62, 67}}, {48, {60, 64, 67}}, {45, {60, 64, 69}},
                                {41, {60, 65, 69}}, {43, {59, 62, 67}}};
    // Melody as (beat, length in beats, note); 0 rests.
    const int melody[][3] = {{0, 1, 76},  {1, 1, 79},  {2, 2, 84},  {4, 1, 81},  {5, 1, 79},
                             {6, 2, 76},  {8, 1, 77},  {9, 1, 81},  {10, 2, 84}, {12, 1, 83},
                             {13, 1, 79}, {14, 2, 74}, {16, 1, 76}, {17, 1, 79}, {18, 1, 84},
                             {19, 1, 86}, {20, 2, 88}, {22, 2, 84}, {24, 1, 81}, {25, 1, 84},
                             {26, 1, 77}, {27, 1, 81}, {28, 2, 79}, {30, 2, 74}};
    for (int b = 0; b < bars; ++b) {
        double t0 = b * 4 * beat;
        for (int tone : chords[b].tones) {
            m.tone(t0, 4 * beat, noteHz(tone), 0.09, Timbre::Pad, 3.0);
        }
        m.tone(t0, 1.5 * beat, noteHz(chords[b].root), 0.32, Timbre::Soft, 0.6);
        // Seven semitones above the root is the fifth, which answers it on the bar's third beat.
        m.tone(t0 + 2 * beat, 1.5 * beat, noteHz(chords[b].root + 7), 0.26, Timbre::Soft, 0.6);
        for (int k = 0; k < 4; ++k) {
            // Hats fall halfway between beats, each with its own seed (1 to 32) so that no two are
            // identical.
            m.noise(t0 + (k + 0.5) * beat, 0.05, 0.05, 0.9, static_cast<unsigned>(b * 4 + k + 1));
            if (k % 2 == 0) {
                m.kick(t0 + k * beat, 0.35);
            }
        }
    }
    for (const auto& n : melody) {
        // At 90% length a one-beat note lasts 0.45 s plus the 0.05 s release, so it fades out just
        // as the next begins.
        m.tone(n[0] * beat, n[1] * beat * 0.9, noteHz(n[2]), 0.22, Timbre::Bell, 0.5);
    }
    return m.finish(0.75);
}

// The stacking rounds' loop: a brisk G major groove with plucked arpeggios and claps.
std::vector<float> buildTowerTheme() {
    const double beat = 60.0 / 140.0;  // 140 bpm: 18900 samples a beat
    const int bars = 8;
    Mixer m(bars * 4 * beat, true);
    const Chord chords[bars] = {{43, {67, 71, 74}}, {38, {66, 69, 74}}, {40, {67, 71, 76}},
                                {36, {67, 72, 76}}, {43, {67, 71, 74}}, {38, {66, 69, 74}},
                                {36, {67, 72, 76}}, {38, {66, 69, 74}}};
    // A two-bar phrase in half-beat steps, where 0 is a rest; even bars play the first eight
    // entries and odd bars the last eight.
    const int lead[] = {79, 0, 83, 81, 79, 0, 76, 78, 79, 0, 74, 0, 76, 78, 79, 81};
    for (int b = 0; b < bars; ++b) {
        double t0 = b * 4 * beat;
        for (int k = 0; k < 8; ++k) {
            // Over the eight half-beats the chord tones run 0, 1, 2, 1, 1, 2, 0, 1.
            int tone = chords[b].tones[(k == 3 || k == 7) ? 1 : k % 3];
            m.tone(t0 + k * beat / 2, beat * 0.4, noteHz(tone), 0.16, Timbre::Pluck, 0.3);
        }
        for (int k = 0; k < 4; ++k) {
            // The bass jumps up an octave on the second and fourth beats, where the claps fall
            // too.
            int root = chords[b].root + ((k % 2) ? 12 : 0);
            m.tone(t0 + k * beat, beat * 0.7, noteHz(root), 0.3, Timbre::Soft, 0.4);
            m.kick(t0 + k * beat, 0.3);
            if (k % 2 == 1) {
                m.noise(t0 + k * beat, 0.12, 0.22, 0.7, static_cast<unsigned>(b * 8 + k));
            }
            m.noise(t0 + (k + 0.5) * beat, 0.04, 0.05, 0.9, static_cast<unsigned>(b * 8 + k + 100));
        }
        for (int k = 0; k < 8; ++k) {
            int note = lead[(b % 2) * 8 + k];
            // The lead waits two bars, so every pass of the loop opens with the groove alone.
            if (note != 0 && b >= 2) {
                m.tone(t0 + k * beat / 2, beat * 0.45, noteHz(note), 0.16, Timbre::Bell, 0.35);
            }
        }
    }
    return m.finish(0.75);
}

}  // namespace

// The flag of each entry must match the wrap argument its function gives the Mixer.
std::vector<SoundAsset> synthesiseSounds() {
    return {{"sounds/sdf_drop.mp3", false, drop()},
            {"sounds/sdf_diamond_double.mp3", false, diamondDouble()},
            {"sounds/sdf_menu_click.mp3", false, click()},
            {"sounds/diamond_claim.mp3", false, diamondClaim()},
            {"sounds/TownTheme.mp3", true, townTheme()},
            {"sounds/build_tower_background.mp3", true, buildTowerTheme()}};
}

bool writeMp3(const std::string& file, const std::vector<float>& samples, int kbps) {
    lame_global_flags* lame = lame_init();
    if (lame == nullptr) {
        return false;
    }
    lame_set_in_samplerate(lame, kSampleRate);
    // Set explicitly because LAME may otherwise choose a lower rate for a low bitrate.
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    // The Info tag records the encoder delay and padding, so decoders trim them and a loop
    // decodes to exactly its own samples.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    // LAME's own bound for the output: 1.25 × the samples plus 7200 bytes, with room to spare.
    std::vector<unsigned char> out(samples.size() * 5 / 4 + 14400);
    // Expects samples scaled to -1 to 1. The same buffer serves as both channels of the call; a
    // negative result is an error code.
    int n = lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(),
                                          static_cast<int>(samples.size()), out.data(),
                                          static_cast<int>(out.size()));
    int total = n < 0 ? -1 : n;
    if (total >= 0) {
        // LAME still holds the last frames here; without the flush the end of the sound would be
        // missing.
        int tail =
            lame_encode_flush(lame, out.data() + total, static_cast<int>(out.size()) - total);
        total = tail < 0 ? -1 : total + tail;
    }
    bool ok = total > 0;
    if (ok) {
        unsigned char tag[2880];
        // Delay and padding are known only after the flush. The stream opens with a placeholder
        // frame, which the finished tag overwrites in place, so the total size stays the same.
        size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
        if (tagSize > 0 && tagSize <= static_cast<size_t>(total)) {
            std::copy(tag, tag + tagSize, out.begin());
        }
        FILE* f = std::fopen(file.c_str(), "wb");
        ok = f != nullptr && std::fwrite(out.data(), 1, static_cast<size_t>(total), f) ==
                                 static_cast<size_t>(total);
        if (f != nullptr) {
            // Closing writes out buffered data, so its failure counts too; it comes first in the
            // expression so that the file is closed even after a short write.
            ok = (std::fclose(f) == 0) && ok;
        }
    }
    lame_close(lame);
    return ok;
}

}  // namespace assetgen
