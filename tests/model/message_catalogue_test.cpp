#include "model/message_catalogue.h"

#include <gtest/gtest.h>

namespace model {
namespace {

TEST(MessageCatalogue, TextsWithTheirInsertedNumbers) {
  struct Case {
    int number, value;
    std::string want;
  };
  const Case cases[] = {
      {CatalogueMessage::InvalidGroupRange, 12, "Invalid Group|Group must be within the range [1..12]"},
      {CatalogueMessage::InvalidFloatingSystem, 3,
       "Invalid Floating System|Only 3 systems are now available"},
      {CatalogueMessage::InvalidFloatingSystem, -1,
       "Invalid Floating System|Only-1 systems are now available"},
      {CatalogueMessage::OutOfMemory, 99, "Out Of Memory"},
      {CatalogueMessage::InvalidFccCode, 0, "Invalid FCC Code|FCC Code must be within the|range  [1-602]"},
      {CatalogueMessage::RxIdRequired, 0,
       "  At least one RX ID must be entered.|  For 'interconnect only', enter the|"
       "     interconnect ID as the RX ID|"},
      {CatalogueMessage::InvalidFloatingGroup, 0, "Invalid Floating Group"},
      {11, 0, ""},
      {0, 0, ""},
      {13, 0, ""},
  };
  for (const auto& k : cases)
    EXPECT_EQ(CatalogueMessageText(k.number, k.value), k.want) << "message " << k.number;
}

}  // namespace
}  // namespace model
