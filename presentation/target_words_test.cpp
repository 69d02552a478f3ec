/*
 * Checks the wording of targets from end to end: each specification text is parsed into a target,
 * whose edition and description are then compared with the full expected strings. The numbers in
 * them are derived from the specification, so a change in the design values fails here as well as
 * a change in wording.
 */
#include "presentation/target_words.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(TargetWords, AsTheCodesWordThem) {
  const struct {
    const char* text;
    const char* edition;
    const char* words;
  } cases[] = {
      {"gb50011,intensity=8,level=frequent,site=II,group=2", "GB 50011-2010 (2016 年版)",
       "8度 (0.20g) 多遇地震, II 类场地, 第二组, αmax 0.16, Tg 0.40 s, time-history PGA 70 "
       "cm/s²"},
      // Rare: Tg + 0.05 s; 7.5 is 7 degrees at 0.15 g.
      {"gb50011,intensity=7.5,level=rare,site=III,group=1", "GB 50011-2010 (2016 年版)",
       "7度 (0.15g) 罕遇地震, III 类场地, 第一组, αmax 0.72, Tg 0.50 s, time-history PGA 310 "
       "cm/s²"},
      {"gb50011,intensity=6,level=fortification,site=I0,group=3", "GB 50011-2010 (2016 年版)",
       "6度 (0.05g) 设防地震, I0 类场地, 第三组, αmax 0.12, Tg 0.30 s, time-history PGA 50 "
       "cm/s²"},
      {"asce7,sds=1,sd1=0.6,tl=8", "ASCE 7-16",
       "design spectrum, SDS 1 g, SD1 0.6 g, T0 0.12 s, TS 0.6 s, TL 8 s"},
      {"ec8,type=1,ground=C,ag=0.1", "EN 1998-1:2004",
       "Type 1 elastic spectrum, ground type C, ag 0.1 g (γI 1), S 1.15, TB 0.2 s, TC 0.6 s, TD "
       "2 s"},
  };
  for (const auto& c : cases) {
    const TargetSpectrum t = TargetSpectrum::Parse(c.text);
    EXPECT_EQ(CodeEdition(t), c.edition) << c.text;
    // Compared byte for byte, so spacing, trailing zeros and the UTF-8 signs all count. A mismatch
    // doesn't stop the loop, and c.text names the case.
    EXPECT_EQ(TargetInCodeWords(t), c.words) << c.text;
  }
}

}  // namespace
}  // namespace nj
