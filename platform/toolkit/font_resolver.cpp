/*
 * Maps a window font name and a bold flag to a font file through fontconfig. fontFaceFor turns the
 * name into a family and a weight. match asks fontconfig for that family at that weight and
 * accepts only a face of the same family. resolveFont tries the requested family, then DejaVu
 * Sans, caching each outcome under a mutex.
 */
#include "platform/toolkit/font_resolver_p.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>

namespace toolkit::detail {
namespace {

struct PatternDestroy {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDestroy>;

constexpr std::string_view kFallbackFamily = "DejaVu Sans";

struct NamedFace {
    std::string_view name;
    std::string_view family;
    int weight;
};

// "MS Sans Serif" is a bitmap font that Linux does not have; DejaVu Sans has
// the same open, wide letter shapes.
constexpr std::array<NamedFace, 5> kNamedFaces{{
    {"Inter", "Inter", kWeightRegular},
    {"Inter Medium", "Inter", kWeightMedium},
    {"Inter SemiBold", "Inter", kWeightSemiBold},
    {"Inter Extra Bold", "Inter", kWeightExtraBold},
    {"MS Sans Serif", "DejaVu Sans", kWeightRegular},
}};

constexpr std::array<int, 6> kWeightLadder{kWeightRegular, kWeightMedium,    kWeightSemiBold,
                                           kWeightBold,    kWeightExtraBold, kWeightBlack};

int boldWeight(int weight) {
    if (weight < kWeightBold) return kWeightBold;
    // Example: SemiBold 180 becomes Bold 200, Bold 200 becomes ExtraBold 205, and Black 210 has
    // nothing heavier on the ladder, so it stays 210.
    for (int w : kWeightLadder)
        if (w > weight) return w;
    return kWeightBlack;
}

bool hasFamily(FcPattern* match, std::string_view family) {
    FcChar8* value = nullptr;
    // A matched pattern can list several family names; any one of them equal to the request
    // counts.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (family == reinterpret_cast<const char*>(value)) return true;
    return false;
}

// The process's own fontconfig configuration, freed with everything
// fontconfig keeps when the program ends.
struct ConfigRelease {
    void operator()(FcConfig* config) const {
        FcConfigDestroy(config);
        // FcFini runs after the configuration is destroyed, when the function-local static is torn
        // down at program exit.
        FcFini();
    }
};

FcConfig* config() {
    static std::unique_ptr<FcConfig, ConfigRelease> loaded(FcInitLoadConfigAndFonts());
    return loaded.get();
}

ResolvedFont match(std::string_view family, int weight) {
    ResolvedFont out;
    FcConfig* fc = config();
    if (!fc) return out;
    PatternPtr pattern(FcPatternCreate());
    std::string familyText(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // The configured and default substitutions are applied to the pattern before matching, as
    // FcFontMatch expects.
    FcConfigSubstitute(fc, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(fc, pattern.get(), &result));
    // A null match or a face of another family returns an empty file, which resolveFont treats as
    // a miss.
    if (!found || !hasFamily(found.get(), family)) return out;
    FcChar8* file = nullptr;
    int foundWeight = 0;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return out;
    // If the face reports no weight, 0 is stored.
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &foundWeight);
    out.file = reinterpret_cast<const char*>(file);
    out.family = familyText;
    out.weight = foundWeight;
    return out;
}

} // namespace

FontFace fontFaceFor(std::string_view name, bool bold) {
    // A name not in kNamedFaces is used as the family itself, at Regular weight.
    FontFace face{std::string(name), kWeightRegular};
    for (const NamedFace& f : kNamedFaces)
        if (f.name == name) {
            face.family = std::string(f.family);
            face.weight = f.weight;
            break;
        }
    if (bold) face.weight = boldWeight(face.weight);
    return face;
}

const ResolvedFont& resolveFont(std::string_view name, bool bold) {
    static std::mutex lock;
    static std::map<std::pair<std::string, bool>, ResolvedFont> cache;
    std::lock_guard guard(lock);
    auto key = std::make_pair(std::string(name), bold);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    FontFace face = fontFaceFor(name, bold);
    ResolvedFont font = match(face.family, face.weight);
    // The fallback keeps the requested weight. If it fails too, the empty result is cached, so the
    // name is not looked up again.
    if (font.file.empty()) font = match(kFallbackFamily, face.weight);
    // References into the map stay valid as later entries are added.
    return cache.emplace(std::move(key), std::move(font)).first->second;
}

} // namespace toolkit::detail
