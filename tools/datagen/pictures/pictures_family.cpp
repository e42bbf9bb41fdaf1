/*
 * Paints the pictures from two tables and writes them as TGA files below a data folder. Pictures
 * without words are made once; those with words are made once for each language, under a path that
 * depends on the language's code. An image passes from its painter through avoidColourKey to
 * writeTga. listPictures walks the same tables in the same order without painting, so its list
 * matches what a full run of generatePictures writes.
 */
#include "pictures/pictures_family.h"

#include "common/tga.h"
#include "painters.h"
#include "words.h"
#include "world/campaign.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Every picture and picture font of the family, with the painter that makes it.
struct PictureFile {
    const char* path;  // below the data folder
    Image (*paint)();
};

// A new picture without words needs just a row here; both the list and the generator pick it up.
const PictureFile pictureFiles[] = {
    {"textures/models/planets/planet-earth.tga", paintEarth},
    {"textures/models/planets/planet-neptune.tga", paintNeptune},
    {"textures/models/planets/planet-jupiter.tga", paintJupiter},
    {"textures/models/planets/grey-planet.tga", paintGreyPlanet},
    {"textures/models/planets/lava-cracks.tga", paintLavaPlanet},
    {"textures/models/planets/planet-mars.tga", paintMars},
    {"textures/models/planets/planet-venus.tga", paintVenus},
    {"textures/models/planets/planet-ice.tga", paintIcePlanet},
    {"textures/models/planets/planet-toxic.tga", paintToxicPlanet},
    {"textures/models/planets/planet-desert.tga", paintDesertPlanet},
    {"textures/models/planets/sun.tga", paintSun},
    {"textures/models/planets/corona.tga", paintCorona},
    {"textures/other/particle.tga", paintParticle},
    {"textures/other/skybox/stars_up.tga", paintSkyUp},
    {"textures/other/skybox/stars_dn.tga", paintSkyDown},
    {"textures/other/skybox/stars_lf.tga", paintSkyLeft},
    {"textures/other/skybox/stars_rt.tga", paintSkyRight},
    {"textures/other/skybox/stars_bk.tga", paintSkyBack},
    {"textures/other/skybox/stars_fr.tga", paintSkyFront},
    {"textures/other/circle.tga", paintSelectionRing},
    {"font/guichan-ff.tga", paintPanelFont},
    {"intro/messagefont.tga", paintMessageFont},
    {"intro/background.tga", paintIntroBackground},
    {"intro/tovan-proudly-presents.tga", paintProudlyPresents},
    {"intro/a-tovan-production.tga", paintProduction},
    {"intro/powered-by-tovan.tga", paintPoweredBy},
    {"intro/corvantis.tga", paintTitle},
    {"intro/beta.tga", paintBetaBadge},
    {"intro/messagebar.tga", paintMessageBar},
    {"intro/white.tga", paintWhite},
    {"intro/message01.tga", paintStoryAliens},
    {"intro/staff.tga", paintStoryStaff},
    {"textures/other/medal.tga", paintMedal},
};

// Pictures with words, painted once per language (words.h).
struct WordedPictureFile {
    // An owned string, because the paths of the day pictures are put together at run time and have
    // no literal to point to.
    std::string path;  // below the data folder for German, below locale/<code>/ for another language
    // A plain function pointer would not do here, as the painter of a day picture carries its day
    // number with it.
    std::function<Image(const PictureWords& words)> paint;
};

const WordedPictureFile fixedWordedPictureFiles[] = {
    {"textures/other/gui.tga", paintSidePanel},
    {"textures/other/help.tga", paintHelp},
    {"textures/other/cutscenes/loser.tga", paintLoser},
    {"textures/other/cutscenes/victory.tga", paintVictory},
    {"textures/other/cutscenes/velmar.tga", paintFinal},
    {"textures/other/cutscenes/nightover.tga", paintNightOver},
    {"intro/message02.tga", paintStoryTowers},
    {"intro/difficulty.tga", paintDifficultyChoice},
    {"textures/other/report.tga", paintReport},
    {"textures/other/options.tga", paintOptions},
};

// The fixed pictures, then one day picture for every day of the campaign.
std::vector<WordedPictureFile> wordedPictureFiles()
{
    std::vector<WordedPictureFile> files(std::begin(fixedWordedPictureFiles), std::end(fixedWordedPictureFiles));
    // Days count from 1 up to and including LastDay. The painter runs long after this loop has
    // ended, so it must capture the day by value; a reference would dangle.
    for (int day = 1; day <= LastDay; ++day)
        files.push_back({"levels/day" + std::to_string(day) + ".tga", [day](const PictureWords& words) { return paintDay(words, day); }});
    return files;
}

std::string wordedPicturePath(const WordedPictureFile& file, const PictureWords& words)
{
    // A language with an empty code gets the bare path. A code of "fr" would turn
    // intro/message02.tga into locale/fr/intro/message02.tga.
    return *words.code ? std::string("locale/") + words.code + "/" + file.path : file.path;
}

// The widget library keys out opaque magenta; a painted pixel that lands on it exactly moves one step.
void avoidColourKey(Image& image)
{
    // Alpha is not looked at, so a transparent pixel of this colour moves too. One step of blue
    // cannot be seen but no longer equals the key.
    for (Image::Pixel& p : image.pixels)
        if (p.r == 255 && p.g == 0 && p.b == 255) p.b = 254;
}

}  // namespace

std::vector<std::string> listPictures()
{
    std::vector<std::string> paths;
    for (const PictureFile& file : pictureFiles) paths.push_back(file.path);
    // The full worded set is listed for one language before the next begins, as in
    // generatePictures. Keep both loops alike when changing either.
    for (int language = 0; language < pictureLanguageCount; ++language)
        for (const WordedPictureFile& file : wordedPictureFiles()) paths.push_back(wordedPicturePath(file, *pictureLanguages[language]));
    return paths;
}

int generatePictures(const std::filesystem::path& dataDir)
{
    try {
        for (const PictureFile& file : pictureFiles) {
            Image image = file.paint();
            // This must come after painting and before writing, since blending and rounding in a
            // painter can produce the key colour by chance.
            avoidColourKey(image);
            // The first failed write ends the run with 1. Files written before it stay on disk.
            if (!writeTga(dataDir / file.path, image)) return 1;
        }
        for (int language = 0; language < pictureLanguageCount; ++language) {
            for (const WordedPictureFile& file : wordedPictureFiles()) {
                Image image = file.paint(*pictureLanguages[language]);
                avoidColourKey(image);
                if (!writeTga(dataDir / wordedPicturePath(file, *pictureLanguages[language]), image)) return 1;
            }
        }
    } catch (const std::exception& error) {
        // Painters report trouble by throwing, for example when FontFace cannot open a font. The
        // exception is turned into a message and the result 1 here, so a standard exception does
        // not reach the caller.
        std::fprintf(stderr, "[datagen] pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
