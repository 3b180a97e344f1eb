/*
 * Builds one fixed ProjectModel for the print tests. Each of the eight assets becomes a row
 * through buildRow at its position in the array, and is then named. The project is calculated, the
 * last row is excluded, and it is calculated again. The exclusion only shows in the totals because
 * berechneContent runs once more after ContentAusschliessen.
 */
#pragma once
// A feature-film DVD as a test project: main feature with two audio languages and subtitles,
// a multi-angle featurette, menus of every kind, a slideshow, a transition and an excluded
// commentary track, on a DVD-9.

#include "engine/testutil.h"

namespace printtest {

inline ProjectModel featureFilm() {
    ProjectModel m = testutil::newProject(19);
    testutil::chooseDisc(m, 5); // DVD-9
    m.NameEFProjet = "The Long Voyage - Collector's Edition";
    m.NameEFAuthor = "Studio North Authoring";

    // Pairs the printed name with its recipe; the position in the array becomes the row index.
    struct Asset {
        const char* name;
        RowRecipe s;
    };
    RowRecipe feature;
    // 1 h 52 min 14 s is 3600 + 3120 + 14 = 6734 seconds; the commentary below runs just as long.
    feature.seconds = 1 * 3600 + 52 * 60 + 14;
    feature.wide = feature.letterbox = true;
    feature.subpictures = 4;
    feature.audio[0] = 11; // AC-3 448
    feature.audio[1] = 6;  // AC-3 192
    feature.average = "6.2";
    RowRecipe trailer;
    trailer.seconds = 2 * 60 + 31;
    trailer.wide = true;
    trailer.audio[0] = 6;
    trailer.average = "7.5";
    RowRecipe featurette;
    featurette.seconds = 18 * 60;
    featurette.angles = 2;
    featurette.audio[0] = 4;
    featurette.subpictures = 2;
    featurette.average = "4";
    RowRecipe mainMenu;
    mainMenu.contentType = 1;
    mainMenu.seconds = 45;
    mainMenu.wide = mainMenu.letterbox = true;
    mainMenu.audio[0] = 4;
    RowRecipe sceneMenus;
    sceneMenus.contentType = 2;
    sceneMenus.count = 6;
    sceneMenus.wide = sceneMenus.letterbox = true;
    RowRecipe gallery;
    gallery.contentType = 3;
    gallery.count = 40;
    gallery.seconds = 8;
    gallery.audio[0] = 1;
    RowRecipe intro;
    intro.contentType = 4;
    intro.seconds = 6;
    intro.wide = true;
    RowRecipe commentary;
    commentary.seconds = 1 * 3600 + 52 * 60 + 14;
    commentary.audio[0] = 6;
    commentary.average = "2";

    const Asset assets[] = {
        {"Main Feature", feature}, {"Theatrical Trailer", trailer}, {"Making-of", featurette},
        {"Main Menu", mainMenu},   {"Scene Selection", sceneMenus}, {"Photo Gallery", gallery},
        {"Studio Intro", intro},   {"Commentary Cut", commentary},
    };
    int i = 0;
    for (const Asset& a : assets) {
        buildRow(m, i, a.s);
        // Both name fields get the same text; ContentName is the one the report prints.
        m.row(i).ContentName = a.name;
        m.row(i).EditFieldName = a.name;
        ++i;
    }
    berechneContent(m);
    // Row 7 is the Commentary Cut, the last entry of the array.
    ContentAusschliessen(m, 7);
    berechneContent(m);
    return m;
}

} // namespace printtest
