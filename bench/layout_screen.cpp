// A screen of 200 widgets built from its layout file and destroyed again, and one
// frame of the driver with 60 such screens in the running scene, each with a
// looping timeline, against the 16.7 ms budget of a frame.
#include "engine/CFileUtils.h"
#include "engine/CFrameDriver.h"
#include "engine/CLayoutLoader.h"
#include "engine/CPanel.h"
#include "engine/CTimeline.h"
#include "engine/TRetained.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// 20 panels of 9 widgets each, plus the root: 200 widgets.
std::string ScreenLayout()
{
    std::string s = "<Layout><Timeline frames=\"90\"/><Panel name=\"Root\" w=\"640\" h=\"1136\">";
    // Panels are 48 high and placed 50 apart, so they do not overlap: the last, Panel_19, starts
    // at 950 and ends at 998, inside the root's 1136.
    for (int p = 0; p < 20; ++p) {
        s += "<Panel name=\"Panel_" + std::to_string(p) + "\" x=\"10\" y=\"" + std::to_string(p * 50)
            + "\" w=\"600\" h=\"48\" layout=\"true\" marginLeft=\"10\">";
        s += "<Button name=\"Button_1\" tag=\"1\" w=\"80\" h=\"40\" title=\"OK\"/>";
        s += "<Text name=\"Text_1\" tag=\"2\" text=\"Level 12\" fontSize=\"22\"/>";
        s += "<Text name=\"Text_2\" tag=\"3\" text=\"\xE8\xA3\x85\xE5\xA4\x87\" fontSize=\"22\"/>";
        s += "<Image name=\"Image_1\" tag=\"4\" w=\"40\" h=\"40\"/>";
        s += "<CheckBox name=\"CheckBox_1\" tag=\"5\" w=\"30\" h=\"30\"/>";
        s += "<LoadingBar name=\"LoadingBar_1\" tag=\"6\" percent=\"50\" w=\"100\" h=\"10\"/>";
        s += "<TextField name=\"TextField_1\" tag=\"7\" maxLength=\"20\" w=\"100\" h=\"30\"/>";
        s += "<Widget name=\"Row\" tag=\"8\" sizeType=\"percent\" percentW=\"1\" percentH=\"1\"/>";
        s += "<BitmapText name=\"Num\" tag=\"9\" text=\"999\"/>";
        s += "</Panel>";
    }
    return s + "</Panel></Layout>";
}

struct SAssets
{
    SAssets()
    {
        // The directory already exists here, since members are constructed before the
        // constructor's body runs.
        Dir.Write("screen.csb", ScreenLayout());
        CFileUtils::Inst().SetSearchRoots({ Dir.Path() });
    }
    CTempDir Dir;
};

void EnsureAssets()
{
    // Being static, the directory is made once, shared by both benchmarks and kept until the
    // program exits, so the layout file is there for every Load.
    static const SAssets s_Assets;
    (void)s_Assets;
}

void BM_BuildAndDestroyScreen(benchmark::State& state)
{
    EnsureAssets();
    TRetained<CPanel> scene(new CPanel());
    scene->SetContentSize(CFrameDriver::Inst().GetVisibleSize());
    CFrameDriver::Inst().RunScene(scene.Get());
    for (auto _ : state) {
        CSceneNode* screen = CLayoutLoader::Load("screen.csb", nullptr);
        scene->AddChild(screen);
        benchmark::DoNotOptimize(screen->GetChildByName("Panel_19"));
        // The scene is what keeps the screen alive, so removal destroys it within the timed
        // iteration. The pointer must not be used after this, which is why the lookup comes first.
        screen->RemoveFromParent();
    }
    // The driver is shared by both benchmarks; resetting it keeps this scene from still running
    // when the next one starts.
    CFrameDriver::Inst().Reset();
}
BENCHMARK(BM_BuildAndDestroyScreen)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSixtyScreens(benchmark::State& state)
{
    EnsureAssets();
    TRetained<CPanel> scene(new CPanel());
    scene->SetContentSize(CFrameDriver::Inst().GetVisibleSize());
    CFrameDriver::Inst().RunScene(scene.Get());
    for (int i = 0; i < 60; ++i) {
        CSceneNode* screen = CLayoutLoader::Load("screen.csb", nullptr);
        auto* timeline = new CTimeline(90);
        // Looping matters: a timeline that stopped after its 90 frames would leave later
        // iterations with less work than the first ones.
        timeline->Play(0, true);
        screen->RunTimeline(timeline);
        // The callback is empty, so it adds only the cost of scheduling: 60 such calls beside 60
        // timelines.
        screen->Schedule("update", [](float) {});
        scene->AddChild(screen);
    }
    for (auto _ : state)
        CFrameDriver::Inst().Frame();
    // A constant shown beside the result, compared with nothing here. Times are reported in
    // microseconds, so the budget of 16.67 ms corresponds to about 16667 there.
    state.counters["budget_ms"] = 1000.0 / 60.0;
    CFrameDriver::Inst().Reset();
}
BENCHMARK(BM_FrameWithSixtyScreens)->Unit(benchmark::kMicrosecond);

} // namespace
