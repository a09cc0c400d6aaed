// The synthesiser is the only source of the game's sounds, so its output is pinned: every
// shipped sound and track hashes to the value recorded when its recipe was made, and a clip
// rendered ahead on the worker thread is the very clip rendered on demand.
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioLibrary.h"
#include "support/TestSupport.h"

namespace {

// FNV-1a over the samples' bytes.
uint64_t Hash(const engine::AudioClip& clip) {
  // The start value and the multiplier below are part of what was recorded: changing either would
  // make the entries of kRecorded stale at once. A clip with no samples hashes to this start value
  // unchanged.
  uint64_t h = 1469598103934665603ull;
  // Only the samples are hashed, in playing order, so other properties of a clip can change
  // without this check noticing. Silence still counts: a zero byte leaves h as it is in the XOR,
  // but the multiplication that follows moves it on, so a longer silent tail gives a different
  // hash.
  for (int16_t s : clip.samples())
    for (int b = 0; b < 2; ++b) {
      // Taking the low byte first by shifting, instead of reading memory, gives the same hash on
      // machines of either byte order. The cast to uint16_t comes before the shift so that a
      // negative sample is split by its bit pattern: -2 becomes 0xFFFE, which feeds 0xFE and then
      // 0xFF. The outer cast drops the high byte during the first pass.
      h ^= uint8_t(uint16_t(s) >> (8 * b));
      // Unsigned overflow is intended here and wraps modulo 2^64. Multiplying after each byte
      // makes the result depend on the order of the bytes, so two swapped samples do not cancel
      // out as they would with XOR alone.
      h *= 1099511628211ull;
    }
  return h;
}

// "name#variant" -> hash of the synthesis of the shipped recipe when it was recorded. A recipe
// changed on purpose records its new hash here (a failure prints the whole table); new sounds
// may add theirs.
const std::map<std::string, uint64_t> kRecorded = {
    {"BGDecor#0", 14759032483339916945ull},
    {"BGGameplay1#0", 12989421420424626037ull},
    {"BGGameplay2#0", 4912716527996112329ull},
    {"BGGameplay3#0", 7267958388734752140ull},
    {"BGGameplay4#0", 6313382924183618566ull},
    {"BGMenu#0", 1292572698342775264ull},
    {"BalloonBoom#0", 4102007220128960907ull},
    {"BalloonBoom#1", 6932639733285370965ull},
    {"BeforeExplode#0", 13509827070041169852ull},
    {"Bomb#0", 11601205445026910159ull},
    {"Bomb#1", 3748009266469310229ull},
    {"BombExplode#0", 9960954502869569067ull},
    {"BombExplode#1", 2283155124295628673ull},
    {"BombExplode#2", 1298879593240551420ull},
    {"BombFiring#0", 10565489065000387192ull},
    {"BowDraw#0", 2124691616950888692ull},
    {"BowDraw#1", 3929330329138642900ull},
    {"BoxAppearLottery#0", 646781135641439097ull},
    {"BoxAppearLottery#1", 8777081473259989877ull},
    {"BoxExplode#0", 6545932095454042236ull},
    {"BoxExplode#1", 17603290630011844821ull},
    {"BoxExplode#2", 8318436757715336105ull},
    {"Car#0", 4518586336331071006ull},
    {"CarExplode#0", 17046296562386697916ull},
    {"CarHorn#0", 9789400381254023178ull},
    {"CarryBomb#0", 3577349933920768439ull},
    {"CarryBomb#1", 7528752570966075170ull},
    {"CharacterYeah#0", 8484206587468560487ull},
    {"CharacterYeah#1", 16802534968356442729ull},
    {"ChestAppearUI#0", 15233445930231014903ull},
    {"ChestOpenUI#0", 1471323314498118382ull},
    {"Click#0", 16747723311575955691ull},
    {"Click#1", 7602872247988873816ull},
    {"Climb#0", 15679592060147572882ull},
    {"CoinAdd#0", 16427075644125709906ull},
    {"CoinAdd#1", 6732715718618596955ull},
    {"CoinAdd#2", 14039251468981717908ull},
    {"CollectCoin#0", 3027333981542590836ull},
    {"CollectCoin#1", 8438181838843106356ull},
    {"CollectCoin#2", 9090278592645167992ull},
    {"CollectCoinBag#0", 147026133406412609ull},
    {"CollectKey#0", 17916067598735408247ull},
    {"CollectKey#1", 7663492829098911807ull},
    {"Confetti#0", 5501229081590731817ull},
    {"CorrectPass#0", 103593155846406530ull},
    {"CountTime#0", 1892774737467998260ull},
    {"CountTime#1", 6527706921359612267ull},
    {"DogAttack#0", 11111610013853728277ull},
    {"DogAttack#1", 7348772140207649365ull},
    {"DogDie#0", 10240217264882356616ull},
    {"DogHappy#0", 1823106898977404847ull},
    {"DogHappy#1", 261413410796578092ull},
    {"DragBar#0", 15876570966506632531ull},
    {"DragBar#1", 2659932330561596285ull},
    {"ElectricBoom#0", 1080813441293118789ull},
    {"ElectricBoom#1", 9559015805535951062ull},
    {"EnemyShoot#0", 15414854328874609935ull},
    {"EnemyShoot#1", 15387308937508823193ull},
    {"EnemyShoot#2", 14297315958554142921ull},
    {"FailGameShow#0", 14255764415492944234ull},
    {"FallToWater#0", 6795462121220492639ull},
    {"FallToWater#1", 6771814581908123579ull},
    {"Fan#0", 4590534070772603033ull},
    {"FanEscape#0", 17292694134685788831ull},
    {"FemaleClimbCar#0", 6833127076758441346ull},
    {"FemaleClimbCar#1", 14230212649971926293ull},
    {"FireArrowBoom#0", 13083257059181905676ull},
    {"FireExtinguisher#0", 2809104012954831040ull},
    {"GetItem#0", 18117921007913330007ull},
    {"GetItem#1", 3432028804934768340ull},
    {"GetNewSkin#0", 5201046555093844148ull},
    {"HelicopterFly#0", 9386338452874661031ull},
    {"HelicopterIdle#0", 3747835257729995148ull},
    {"ItemShield#0", 13210381898860001353ull},
    {"LarvaHit#0", 1109265503238852607ull},
    {"LarvaHit#1", 2644050577021360513ull},
    {"LavaBurnPlayer#0", 4978489394426580362ull},
    {"MaleClimbCar#0", 13142408404372948261ull},
    {"MaleClimbCar#1", 7658448089894922804ull},
    {"MapBuilding#0", 6542106272749951254ull},
    {"MapCharacterHide#0", 3391159020892329386ull},
    {"MapCharacterHide#1", 2937360444662701300ull},
    {"MapClickItem#0", 695989548247033793ull},
    {"MapClickItem#1", 14634317238284987397ull},
    {"MapClickUI#0", 1920224542683177499ull},
    {"MapClickUI#1", 14703748186112487152ull},
    {"MapItemDone#0", 12637830797170532366ull},
    {"MapShowUI#0", 17421866582974932613ull},
    {"OpenBoxLottery#0", 16272335092464920719ull},
    {"OpenChest#0", 2257132081366538219ull},
    {"OpenPrize#0", 3196852950916711620ull},
    {"PickNumber#0", 8171517447149303600ull},
    {"PickNumber#1", 1175350802787091121ull},
    {"PickNumber#2", 3027972327117579225ull},
    {"PlayerDie#0", 1923175077551875649ull},
    {"PlayerDie#1", 12502660117374159541ull},
    {"PlayerDieBurn#0", 5944818624845359774ull},
    {"PlayerDiePoison#0", 6632092371963546874ull},
    {"PlayerEscapeDie#0", 15282609551798169853ull},
    {"PlayerEscapeDie#1", 10483346883698687900ull},
    {"PlayerEscapeDie#2", 13022313263989059562ull},
    {"PlayerFly#0", 6863569686586011778ull},
    {"PlayerFly#1", 15421335115174438532ull},
    {"PlayerLaugh#0", 16030356760138663631ull},
    {"PlayerLaugh#1", 5124672568002866800ull},
    {"PlayerRescue#0", 16897487851346642064ull},
    {"PlayerRun#0", 1485939276716087419ull},
    {"PlayerRun#1", 790537525145193546ull},
    {"PlayerRun#2", 10769469948575933164ull},
    {"PlayerRun#3", 8207665343963763404ull},
    {"PlayerScream#0", 14099888023919552823ull},
    {"PlayerScream#1", 13394156569479686892ull},
    {"PlayerShout#0", 3587155623987810397ull},
    {"PlayerShout#1", 4997755383586363405ull},
    {"PlayerSlash#0", 17736758172727150842ull},
    {"PlayerSlash#1", 16926629393668989883ull},
    {"PlayerSlash#2", 6608183336250366028ull},
    {"PlayerStart#0", 16334148819587938424ull},
    {"PlayerYeah#0", 17010806124828178049ull},
    {"PlayerYeah#1", 11160350831414124292ull},
    {"PoliceBonk#0", 4694052098012409826ull},
    {"PoliceBonk#1", 7548655599001219682ull},
    {"PoliceBonk#2", 17353764316243649022ull},
    {"PoliceElec#0", 4114780980138295766ull},
    {"PoliceElec#1", 3870243087997005157ull},
    {"PoliceShoot#0", 17122597140230723046ull},
    {"PoliceShoot#1", 10631262215881404553ull},
    {"PressLever#0", 5180924855716891345ull},
    {"PressLever#1", 15334956604841921802ull},
    {"PrizeCollect#0", 5785279318885513791ull},
    {"PushButton#0", 18143095192605200258ull},
    {"PushButton#1", 14964275306399710948ull},
    {"RotateBar#0", 12158768975406134921ull},
    {"RotateBar#1", 18191057881944399590ull},
    {"ShootFireArrow#0", 15616370442985446800ull},
    {"ShootFireArrow#1", 3015041246064843819ull},
    {"SpikeFall#0", 17687064358195161868ull},
    {"SpikeFall#1", 16559294915710482037ull},
    {"SpikeHit#0", 5855221383213360118ull},
    {"SpikeHit#1", 1510455738019156195ull},
    {"StickMove#0", 66981229845452802ull},
    {"StickMove#1", 6592066745855773162ull},
    {"StickMove#2", 16785439088444123461ull},
    {"StoneHit#0", 18304040414849869786ull},
    {"StoneHit#1", 1294965381097458378ull},
    {"StoneHit#2", 15994464360328471696ull},
    {"SuccessReward#0", 15980084458713744289ull},
    {"Swim#0", 15464560415176200080ull},
    {"TakeCoinBag#0", 104565361860353879ull},
    {"Tele#0", 7341395215889631277ull},
    {"UseKey#0", 2979305305281390532ull},
    {"UseKey#1", 12183403401716886799ull},
    {"WaterBoiling#0", 13417037141499166221ull},
    {"WaterBoiling#1", 6249292140501889086ull},
    {"WaterHit#0", 2620696801202248437ull},
    {"WaterHit#1", 17719415045051243643ull},
    {"WaterHit#2", 16907549645563954563ull},
    {"WinGameShow#0", 5146682298487419261ull},
    {"button#0", 5564440519997217197ull},
    {"button#1", 4536431095048849531ull},
    {"button#2", 15039605384720730021ull},
    {"spinSFX#0", 14433698452565307541ull},
};

// Works in two directions. Each clip the library offers is looked up in kRecorded and compared,
// and the count at the end shows whether each recorded key was met. A sound without a record is
// let through, so adding a recipe does not break the test.
TEST(SynthesisHash, EveryShippedSoundAndTrackIsBitIdenticalToItsRecordedHash) {
  engine::AudioLibrary library;
  // An assertion and not an expectation, because with a failed load the loops below would only add
  // misleading messages.
  ASSERT_TRUE(library.LoadFolder(testing_support::ShippedData() / "audio").empty());
  // A copy of the list, which the next line can extend without touching the library. Sounds and
  // tracks then share one loop; a name present in both lists would be counted twice and upset the
  // final count.
  auto names = library.SoundNames();
  for (auto& t : library.TrackNames()) names.push_back(t);
  // Collects a row for each clip visited, matching or not, so that the printed table is complete
  // and not just a list of differences.
  std::string table;
  // Counts the keys found in kRecorded whether or not their hashes agree, which keeps a changed
  // sound apart from a missing one.
  size_t checked = 0;
  for (auto& name : names)
    for (size_t i = 0; i < library.ClipCount(name); ++i) {
      // Variants are numbered from zero in the library's order, so the second clip of "Click" is
      // "Click#1". Reordering the variants of a sound therefore shows up as changed hashes.
      std::string key = name + "#" + std::to_string(i);
      uint64_t h = Hash(*library.Clip(name, i));
      // The row has the same form as the entries of kRecorded and can be pasted there. The ull
      // suffix is needed because many hashes, such as 16747723311575955691, exceed the signed
      // 64-bit range.
      table += "    {\"" + key + "\", " + std::to_string(h) + "ull},\n";
      auto it = kRecorded.find(key);
      // The row has already been added above, so an unrecorded clip still appears in the table
      // with the hash to record.
      if (it == kRecorded.end()) continue;
      ++checked;
      // An expectation lets the loop go on, so one run names all the clips that changed.
      EXPECT_EQ(h, it->second) << key << " no longer synthesises as it did";
    }
  // If "Click" lost its second variant, "Click#1" would never be looked up and checked would end
  // one short. The table is printed only when these counts differ; a changed hash alone reports
  // its key and the two values.
  EXPECT_EQ(checked, kRecorded.size()) << "a recorded sound is gone; today's table:\n" << table;
}

TEST(SynthesisHash, ClipsRenderedAheadAreTheClipsRenderedOnDemand) {
  // Two separate libraries are needed: with a single one, a clip would be compared with itself.
  engine::AudioLibrary ahead, onDemand;
  // The loop runs over pointers so that it loads the two objects themselves and not copies.
  for (auto* library : {&ahead, &onDemand})
    ASSERT_TRUE(library->LoadFolder(testing_support::ShippedData() / "audio").empty());
  auto sounds = ahead.SoundNames();
  // Checks a sample of names, not the whole library. Taking front and back requires the shipped
  // folder to yield at least one sound.
  std::vector<std::string> names = {"BGMenu", sounds.front(), sounds.back()};
  // Only this library is warmed up, and before its first Clip call, so that the loop has not
  // already asked for these clips on demand.
  ahead.WarmUp(names);
  // The number of variants comes from the warmed library, so a name without clips would pass with
  // nothing compared.
  for (auto& name : names)
    for (size_t i = 0; i < ahead.ClipCount(name); ++i)
      EXPECT_EQ(ahead.Clip(name, i)->samples(), onDemand.Clip(name, i)->samples()) << name;
}

}  // namespace
