// Writers fill their header fields from the measurement the file read told about.
#include "pattern/measurement_fields.h"

#include <gtest/gtest.h>

#include "pattern/format.h"
#include "support/scripted_ui.h"

namespace difral {
namespace {

// Three points with X, range, intensities and deviations all present, so each writer finds the
// form of data it needs. Without the flag, measurement keeps its default state and the writers
// fall back on their own texts.
Pattern measured(bool withMeasurement) {
  Pattern p;
  p.allocate(3, true, true, true);
  for (long i = 1; i <= 3; ++i) {
    p.xData[i] = 10 + 0.02 * (i - 1);
    p.yData[i] = 100.0 * i;
    p.zData[i] = 10;
  }
  p.xStart = 10, p.xStep = 0.02, p.xEnd = 10.04;
  p.haveX = p.haveRange = p.haveData = p.haveZ = true;
  if (withMeasurement)
    p.measurement = {.sourceFormat = "Philips UDF",
                     .sample = "Quartz",
                     .anode = "Co",
                     .date = "15-Mar-1995",
                     .wavelength = 1.78897,
                     .stepTime = 2};
  return p;
}

// id must name a format that has a writer, as both pointers are followed unchecked.
std::string written(std::string_view id, const Pattern& p) {
  testing::ScriptedUi ui;
  return writeToMemory(*findFormat(id)->writer, p, "out.txt", ui).bytes;
}

TEST(MeasurementFields, HeadersTakeTheMeasurementAndKeepTheirDefaultsWithout) {
  struct Case {
    const char* id;
    std::vector<const char*> filled, usual;
    const char* dataFrom;  // where the lines after the header start
  };
  // The values differ from each writer's defaults, and those defaults differ among themselves: the
  // wavelength is 1.54060 in udf but 1.54056 in siemens, the step time 5, 10 or 3. In riet7 the
  // first intensity, 100, marks the end of the header.
  const Case cases[] = {
      {"udf",
       {"SampleIdent,Quartz,/\r\n", "Anode, Co,/\r\n", "LabdaAlpha1, 1.78897,/\r\n",
        "ScanStepTime,    2.00,/\r\n"},
       {"SampleIdent,,/\r\n", "Anode, Cu,/\r\n", "LabdaAlpha1, 1.54060,/\r\n",
        "ScanStepTime,    5.00,/\r\n"},
       "RawScan"},
      {"siemens",
       {"_SAMPLE='Quartz'\r\n", "_WL1=1.78897\r\n", "_ANODE=Co\r\n", "_STEPTIME= 2\r\n"},
       {"_SAMPLE=''\r\n", "_WL1=1.54056\r\n", "_ANODE=Cu\r\n", "_STEPTIME= 10.0\r\n"},
       "_STEPSIZE"},
      {"gsas-esd", {"Quartz   "}, {"        "}, "BANK"},
      {"cpi",
       {"\r\nCo\r\n1.78897\r\n", "SampleIdentQuartz\r\n"},
       {"\r\nCu\r\n1.54056\r\n", "SampleIdent\r\n"},
       "SCANDATA"},
      {"riet7",
       {"Anode Co    Alpha1  1.78897    Alpha2", "StepTime   2.00\r\n"},
       {"Anode Cu    Alpha1  1.54056    Alpha2", "StepTime   3.00\r\n"},
       "     100"},
  };
  for (const Case& c : cases) {
    // The same points are written twice, so a difference between the two texts can come only from
    // the measurement.
    const std::string withIt = written(c.id, measured(true));
    const std::string without = written(c.id, measured(false));
    for (const char* text : c.filled)
      EXPECT_NE(withIt.find(text), std::string::npos) << c.id << text;
    for (const char* text : c.usual)
      EXPECT_NE(without.find(text), std::string::npos) << c.id << text;
    // Nothing else changes: the same number of lines, the lines after the header alike.
    EXPECT_EQ(std::count(withIt.begin(), withIt.end(), '\n'),
              std::count(without.begin(), without.end(), '\n'))
        << c.id;
    // Must hold before the next check, as substr from npos throws std::out_of_range.
    ASSERT_NE(withIt.find(c.dataFrom), std::string::npos) << c.id;
    EXPECT_EQ(withIt.substr(withIt.find(c.dataFrom)), without.substr(without.find(c.dataFrom)))
        << c.id;
  }
  // The search in the loop accepts a match at any place; this ties the sample name to the very
  // start of the title line.
  EXPECT_TRUE(written("gsas-esd", measured(true)).starts_with("Quartz"));
}

}  // namespace
}  // namespace difral
