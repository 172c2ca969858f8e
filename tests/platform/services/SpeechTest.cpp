/*
 * Drives speech output and dictation without a listener or a microphone. Starting to speak hands
 * back an id, the audio is made in the background, and the delegate then hears of the utterance
 * while the main run loop is driven, whose clock the tests push forward instead of waiting. The
 * logs turn callbacks into short texts, so a whole run is compared as one list. Dictation goes the
 * other way: a host line supplies the words and the listening recognizer passes them to its
 * delegate.
 */
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/services/ServiceHostCommands.h"
#include "platform/services/speech/AudioOutput.h"
#include "platform/services/speech/SpeechRecognizer.h"
#include "platform/services/speech/SpeechSynthesizer.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/HostScript.h"
#include "platform/ui/view/Window.h"
#include "tests/platform/services/HostLine.h"
#include "tests/support/AppTestFixture.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kSentence = "前方道路拥堵，请减速慢行。";

// Writes one line for each callback, such as began 3, so order and utterance are checked together.
// onCompleted serves both endings: with an error it is failed, without one finished.
class SpeechLog : public SpeechSynthesizerDelegate {
public:
    void onSpeakBegin(SpeechSynthesizer&, UtteranceId id) override { note("began", id); }
    void onCompleted(SpeechSynthesizer&, UtteranceId id, const std::optional<std::string>& error) override {
        note(error ? "failed" : "finished", id);
    }
    void onSpeakCancel(SpeechSynthesizer&, UtteranceId id) override { note("cancelled", id); }

    void note(const std::string& what, UtteranceId id) { events.push_back(what + " " + std::to_string(id)); }
    Strings events;
};

class SpeechTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        synthesizer.setDelegate(&log);
    }
    // The synthesizer is shared, but the log belongs to this test. The delegate is therefore taken
    // away before the log is destroyed, or a later callback would reach a dead object.
    void TearDown() override {
        synthesizer.stopSpeaking();
        synthesizer.setDelegate(nullptr);
        AppTest::TearDown();
    }

    // Waits until the audio of the utterance is made and speaking has begun.
    [[nodiscard]] bool begins(UtteranceId id) {
        const std::string began = "began " + std::to_string(id);
        // The audio is made on another queue, so advancing the clock alone would not be enough.
        // The result says whether the line turned up, and a test must not go on without it.
        return waitForMain([&] { return std::ranges::find(log.events, began) != log.events.end(); });
    }

    SpeechSynthesizer& synthesizer = SpeechSynthesizer::shared();
    SpeechLog log;
};

}  // namespace

TEST_F(SpeechTest, AChineseSentenceBecomesAudibleSamples) {
    const SpeechAudio audio = SpeechSynthesizer::synthesize(kSentence);
    ASSERT_GT(audio.sampleRate, 0);
    EXPECT_GT(audio.seconds(), 1.0);  // thirteen syllables take more than a second
    EXPECT_LT(audio.seconds(), 10.0);
    // With a projection, max returns the sample itself and not its size, so abs is taken again
    // below. The cast to int matters for -32768, whose positive counterpart does not fit in 16
    // bits.
    const auto loudest = std::ranges::max(audio.samples, {}, [](std::int16_t s) { return std::abs(int(s)); });
    EXPECT_GT(std::abs(int(loudest)), 2000);
    // A slower pace takes longer.
    EXPECT_GT(SpeechSynthesizer::synthesize(kSentence, 20).seconds(), audio.seconds());
}

TEST_F(SpeechTest, BeganThenFinishedAfterTheAudiosLengthOnTheClock) {
    const UtteranceId id = synthesizer.startSpeaking(kSentence);
    ASSERT_TRUE(begins(id));
    EXPECT_EQ(log.events, (Strings{"began " + std::to_string(id)}));
    EXPECT_TRUE(synthesizer.isSpeaking());
    RunLoop::main().advance(0.5);
    EXPECT_EQ(log.events.size(), 1u);  // still speaking
    // Together with the 0.5 before, this makes 10.5 seconds, past the 10 that this sentence is
    // checked to stay under, so the end must have come.
    RunLoop::main().advance(10);
    EXPECT_EQ(log.events, (Strings{"began " + std::to_string(id), "finished " + std::to_string(id)}));
    EXPECT_FALSE(synthesizer.isSpeaking());
}

TEST_F(SpeechTest, AStoppedUtteranceNeverFinishesIntoTheNextOne) {
    const UtteranceId first = synthesizer.startSpeaking(kSentence);
    ASSERT_TRUE(begins(first));
    synthesizer.stopSpeaking();
    const UtteranceId second = synthesizer.startSpeaking("请注意安全。");
    // One stopped before its audio was even ready: nothing of it ever arrives.
    const UtteranceId third = synthesizer.startSpeaking(kSentence);
    ASSERT_TRUE(begins(third));
    RunLoop::main().advance(20);
    // Waits for leftover background work and then drains the main loop, so that a late result of
    // the second utterance would show up before the list is compared.
    BackgroundQueue::shared().waitUntilIdle();
    RunLoop::main().runUntilIdle();
    // The second utterance is absent altogether: it had not begun when the third replaced it, so
    // it gets no cancelled line either, unlike the first.
    EXPECT_EQ(log.events, (Strings{"began " + std::to_string(first), "cancelled " + std::to_string(first),
                                   "began " + std::to_string(third), "finished " + std::to_string(third)}));
    EXPECT_NE(second, third);
}

TEST_F(SpeechTest, SpeechThatCannotBeHeardFailsAtOnce) {
    class NoDevice : public AudioOutput {
    public:
        bool play(const std::vector<std::int16_t>&, int) override { return false; }
        void stop() override {}
    };
    synthesizer.setAudioOutput(std::make_unique<NoDevice>());
    const UtteranceId id = synthesizer.startSpeaking(kSentence);
    // Two events are awaited, because began is reported even though play refuses the samples.
    const bool over = waitForMain([&] { return log.events.size() == 2; });
    // Taken out before the assertion: ASSERT_TRUE returns early when it fails, and the shared
    // synthesizer would keep the refusing output.
    synthesizer.setAudioOutput(nullptr);
    ASSERT_TRUE(over);
    EXPECT_EQ(log.events, (Strings{"began " + std::to_string(id), "failed " + std::to_string(id)}));
    EXPECT_FALSE(synthesizer.isSpeaking());
}

// The window's start says nothing of the sound library's own; without a device the log says so once.
TEST_F(SpeechTest, OpeningTheSoundDeviceWritesAtMostOneLine) {
    const LogLevel threshold = logThreshold();
    setLogThreshold(LogLevel::Warning);  // as the app runs
    // The ALSA library writes its messages to stderr by itself, past the app's log, so the raw
    // stream is captured.
    testing::internal::CaptureStderr();
    const auto output = AudioOutput::openDevice();
    const std::string written = testing::internal::GetCapturedStderr();
    // Put back before the assertions, so that an early return leaves no changed threshold behind.
    setLogThreshold(threshold);
    ASSERT_TRUE(output);
    EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
    EXPECT_LE(std::count(written.begin(), written.end(), '\n'), 1) << written;
}

TEST_F(SpeechTest, ParametersTakeTheirTextsAndRefuseOthers) {
    struct Case {
        const char* value;
        const char* key;
        bool taken;
    };
    // 100 is still a volume and 101 no longer is. The last case fails for its key, since the same
    // value 50 is taken for the speed.
    const Case cases[] = {
        {"50", SpeechSynthesizer::kSpeed, true},          {"100", SpeechSynthesizer::kVolume, true},
        {"xiaoyan", SpeechSynthesizer::kVoiceName, true}, {"101", SpeechSynthesizer::kVolume, false},
        {"fast", SpeechSynthesizer::kSpeed, false},       {"50", "pitch", false}};
    for (const Case& c : cases)
        EXPECT_EQ(synthesizer.setParameter(c.value, c.key), c.taken) << c.key << " " << c.value;
}

namespace {

class DictationLog : public SpeechRecognizerDelegate {
public:
    // results[0] is an object whose keys are JSON texts themselves, with the confidence as value.
    // Each key is parsed and the w of every candidate is joined: two ws entries whose cw lists
    // hold 前方 and 拥堵 give 前方拥堵.
    void onResults(SpeechRecognizer&, const Json& results, bool isLast) override {
        std::string words;
        for (const auto& [raw, confidence] : results[0].members()) {
            const auto parsed = Json::parse(raw);
            for (const Json& entry : (*parsed)["ws"].items())
                for (const Json& candidate : entry["cw"].items()) words += *candidate["w"].asString();
        }
        events.push_back((isLast ? "last " : "result ") + words);
    }
    void onBeginOfSpeech(SpeechRecognizer&) override { events.push_back("begin"); }
    void onEndOfSpeech(SpeechRecognizer&) override { events.push_back("end"); }
    // Also called at a normal end, with code 0, so error 0 in a list means that the session went
    // well.
    void onError(SpeechRecognizer&, int code, const std::string&) override {
        events.push_back("error " + std::to_string(code));
    }
    Strings events;
};

}  // namespace

TEST_F(SpeechTest, TheHostsDictationReachesTheListeningRecognizerInItsResultLayout) {
    addServiceHostCommands();
    DictationLog dictation;
    SpeechRecognizer recognizer(&dictation);
    recognizer.setParameter("iat", SpeechRecognizer::kDomain);
    recognizer.setParameter("json", SpeechRecognizer::kResultType);
    EXPECT_TRUE(testsupport::hostLine("dictate 前方拥堵")) << "nobody listens yet";

    ASSERT_TRUE(recognizer.startListening());
    SpeechRecognizer other(&dictation);
    EXPECT_FALSE(other.startListening());  // one microphone
    EXPECT_FALSE(testsupport::hostLine("dictate 前方拥堵"));
    recognizer.stopListening();
    // The words already came in a result before the stop, so the closing one is empty and reads as
    // last with a space after it.
    EXPECT_EQ(dictation.events, (Strings{"begin", "result 前方拥堵", "end", "last ", "error 0"}));

    dictation.events.clear();
    ASSERT_TRUE(recognizer.startListening());
    // Stopped before a word was dictated: begin, end and the last result are absent, and the error
    // code alone tells that nothing was heard.
    recognizer.stopListening();
    EXPECT_EQ(dictation.events, (Strings{"error " + std::to_string(SpeechRecognizer::kNoSpeech)}));
}
