// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Coils of a system whose windings share volume, in hand-made cases whose answer can be seen on
// paper: each winding the ring of its thickness around its mean turn over its height.
#include "analysis/system/system_contact.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tessavar::analysis {
namespace {

// A coil of mean turn a x b wound 1 cm thick over `height`.
SystemCoil Wound(std::string name, long double a, long double b, const Vector3& centre,
                 CoilPose pose = {}, long double thickness = 0.01L, long double height = 0.01L) {
  return SystemCoil{.name = std::move(name),
                    .circuit = "I",
                    .a = a,
                    .b = b,
                    .turns = 20,
                    .centre = centre,
                    .pose = pose,
                    .winding = CoilWinding{thickness, height, 0.001L, 1.7E-8L, 8900}};
}

System Of(std::vector<SystemCoil> coils) {
  return System{{{"I", 1}}, std::move(coils)};
}

constexpr CoilPose kAxisX{.axis = 'x'}, kAxisY{.axis = 'y'};

CoilPose Turned(long double rx, long double ry, long double rz) {
  return CoilPose{.byAxis = false, .rotation = {rx, ry, rz}};
}

struct ContactCase {
  const char* name;
  System system;
  std::optional<std::pair<std::size_t, std::size_t>> meeting;
};

// A three-axis cage of pairs: Z of side 1 at z = +-0.27, X of 1.03 at x = +-0.28 and Y of 1.06
// at y = +-0.29, each 1 cm square in section. The Z rings reach |x|, |y| <= 0.505 and the X
// rings start at 0.51 across their axis, the Y rings at 0.525: nested, apart.
System Cage() {
  return Of({Wound("Z1", 1, 1, {0, 0, -0.27L}), Wound("Z2", 1, 1, {0, 0, 0.27L}),
             Wound("X1", 1.03L, 1.03L, {-0.28L, 0, 0}, kAxisX),
             Wound("X2", 1.03L, 1.03L, {0.28L, 0, 0}, kAxisX),
             Wound("Y1", 1.06L, 1.06L, {0, -0.29L, 0}, kAxisY),
             Wound("Y2", 1.06L, 1.06L, {0, 0.29L, 0}, kAxisY)});
}

std::vector<ContactCase> Cases() {
  std::vector<ContactCase> cases;
  cases.push_back({"nested_cage_sets_clear_each_other", Cage(), std::nullopt});
  // The X pair as large as the Z pair: its rings cross the Z rings' sides.
  System tight = Cage();
  tight.coils[2].a = tight.coils[2].b = 1;
  cases.push_back({"cage_sets_of_one_size_cross", tight, std::pair{0, 2}});
  cases.push_back({"coaxial_windings_overlapping_half_their_height",
                   Of({Wound("A", 1, 0.6L, {0, 0, 0}), Wound("B", 0.995L, 0.61L, {0, 0, 0.005L})}),
                   std::pair{0, 1}});
  cases.push_back({"coaxial_windings_stacked_face_to_face",
                   Of({Wound("A", 1, 0.6L, {0, 0, 0}), Wound("B", 0.995L, 0.61L, {0, 0, 0.01L})}),
                   std::nullopt});
  // Heights of 0.003 m at 0.1 and 0.103 m: the faces meet only to the rounding of 0.1 + 0.0015.
  cases.push_back({"faces_touching_at_unrounded_heights",
                   Of({Wound("A", 0.7L, 0.7L, {0, 0, 0.1L}, {}, 0.01L, 0.003L),
                       Wound("B", 0.7L, 0.7L, {0, 0, 0.103L}, {}, 0.01L, 0.003L)}),
                   std::nullopt});
  // Side by side in one plane, the outer faces of their sides at x = 0.505 touching.
  cases.push_back({"side_faces_touching",
                   Of({Wound("A", 1, 1, {0, 0, 0}), Wound("B", 1, 1, {1.01L, 0, 0})}),
                   std::nullopt});
  cases.push_back({"side_faces_overlapping_a_millimetre",
                   Of({Wound("A", 1, 1, {0, 0, 0}), Wound("B", 1, 1, {1.009L, 0, 0})}),
                   std::pair{0, 1}});
  // A coil on axis x standing on the Z coil's side at x = 0.5: its sides along z at y = +-0.3
  // pass through that side.
  cases.push_back({"axis_x_coil_crossing_a_side",
                   Of({Wound("Z", 1, 1, {0, 0, 0}), Wound("X", 0.6L, 0.6L, {0.5L, 0, 0}, kAxisX)}),
                   std::pair{0, 1}});
  // The same coil moved off the side by 2 cm, inside the ring: apart.
  cases.push_back({"axis_x_coil_inside_the_ring",
                   Of({Wound("Z", 1, 1, {0, 0, 0}), Wound("X", 0.6L, 0.6L, {0.48L, 0, 0}, kAxisX)}),
                   std::nullopt});
  // A square turned 45 degrees in the plane of an equal one crosses it near its corners; tilted
  // 60 degrees about X the same coil's ring passes through the other's sides at y = 0.
  cases.push_back({"square_turned_in_its_plane",
                   Of({Wound("A", 1, 1, {0, 0, 0}), Wound("B", 1, 1, {0, 0, 0}, Turned(0, 0, 45))}),
                   std::pair{0, 1}});
  cases.push_back({"square_tilted_through_another",
                   Of({Wound("A", 1, 1, {0, 0, 0}), Wound("B", 1, 1, {0, 0, 0}, Turned(60, 0, 0))}),
                   std::pair{0, 1}});
  // Tilted 60 degrees about X, a smaller coil above the larger ring stays clear of it.
  cases.push_back(
      {"small_square_tilted_above",
       Of({Wound("A", 1, 1, {0, 0, 0}), Wound("B", 0.4L, 0.4L, {0, 0, 0.3L}, Turned(60, 0, 0))}),
       std::nullopt});
  // A thin turn where a winding is: no volume, no meeting.
  System thin = Of({Wound("A", 1, 1, {0, 0, 0}), Wound("B", 1, 1, {0, 0, 0})});
  thin.coils[1].winding.reset();
  cases.push_back({"thin_turn_inside_a_winding", thin, std::nullopt});
  // The first pair by the first coil: B meets D, but A meets C first.
  cases.push_back({"first_pair_in_the_systems_order",
                   Of({Wound("A", 1, 1, {0, 0, 0.3L}), Wound("B", 0.5L, 0.5L, {0, 0, 0}),
                       Wound("C", 1, 1, {0, 0, 0.305L}), Wound("D", 0.5L, 0.5L, {0, 0, 0.005L})}),
                   std::pair{0, 2}});
  return cases;
}

void PrintTo(const ContactCase& c, std::ostream* os) {
  *os << c.name;
}

class SystemContactTest : public ::testing::TestWithParam<ContactCase> {};

TEST_P(SystemContactTest, FindsTheFirstPairThatShareVolume) {
  const ContactCase& c = GetParam();
  const std::optional<MeetingSystemCoils> found = SystemCoilsThatMeet(c.system);
  ASSERT_EQ(found.has_value(), c.meeting.has_value());
  if (found) {
    EXPECT_EQ(found->first, c.meeting->first);
    EXPECT_EQ(found->second, c.meeting->second);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemContactTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemContact, TheRefusalNamesBothCoils) {
  System s = Cage();
  // X2 as large as Z1 crosses Z1's side at y = 0.5 first (and Z2's).
  s.coils[3].a = s.coils[3].b = 1;
  EXPECT_EQ(MeetingSystemCoilsRefusal(s),
            "the coils Z1 and X2 meet: their windings as placed share volume");
  EXPECT_EQ(MeetingSystemCoilsRefusal(Cage()), std::nullopt);
}

TEST(SystemContact, CoilsAsBuiltMeetWhereTheyArePlaced) {
  const System s = Of({Wound("A", 1, 1, {0, 0, 0}), Wound("B", 1, 1, {0, 0, 0.02L})});
  EXPECT_EQ(SystemCoilsThatMeet(s), std::nullopt);
  SystemAsBuilt built(2);
  // Lowered by 1.5 cm, B shares the top half centimetre of A.
  built[1].place.dz = -0.015L;
  EXPECT_TRUE(SystemCoilsThatMeet(s, built).has_value());
  // Tilted 3 degrees about X, B's sides at y = +-0.5 dip 2.6 cm: into A.
  built[1].place = {.rx = 3};
  EXPECT_TRUE(SystemCoilsThatMeet(s, built).has_value());
  // Side by side 1.02 m apart their sides clear by 1 cm; B come out longer outside by 1.8 cm
  // (2.2 cm) reaches 0.9 cm (1.1 cm) further towards A.
  const System side = Of({Wound("A", 1, 1, {0, 0, 0}), Wound("B", 1, 1, {1.02L, 0, 0})});
  SystemAsBuilt longer(2);
  longer[1].a2 = 0.018L;
  EXPECT_EQ(SystemCoilsThatMeet(side, longer), std::nullopt);
  longer[1].a2 = 0.022L;
  EXPECT_TRUE(SystemCoilsThatMeet(side, longer).has_value());
  EXPECT_THROW(SystemCoilsThatMeet(s, SystemAsBuilt(3)), std::invalid_argument);
}

}  // namespace
}  // namespace tessavar::analysis
