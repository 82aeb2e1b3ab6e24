/*
 * Turns the constant word lists of the header into named tables, each with the way its words are
 * met in a text. It keeps no state and decides no reading, so adding a word to a listed array
 * changes its table here with no edit.
 */
#include "word_classes.h"

namespace tanviro {

// Builds the list afresh on each call, one entry per array. Classes put together from parts, such
// as people or destinations, have no entry of their own; their words come in through the parts, so
// plainKin is listed once though both people and peopleOneKnows use it.
QList<TableWords> wordClassTables()
{
    // Each name is a string typed by hand, so renaming an array does not rename its table. A word
    // may stand in two tables: 受付 is in servingRoles and shopsAndServices, 町 in publicPlaces and
    // organisationNames. beingThere, favoursGiven and favoursReceived are joined arrays, entered
    // whole instead of by their plain and respectful halves.
    return {
        {QStringLiteral("speakers"), Meets::word, wordsOf(speakers)},
        {QStringLiteral("pronounsOfOthers"), Meets::phrase, wordsOf(pronounsOfOthers)},
        {QStringLiteral("whoWords"), Meets::phrase, wordsOf(whoWords)},
        {QStringLiteral("personWords"), Meets::phrase, wordsOf(personWords)},
        {QStringLiteral("plainKin"), Meets::word, wordsOf(plainKin)},
        {QStringLiteral("kinWithRespect"), Meets::phrase, wordsOf(kinWithRespect)},
        {QStringLiteral("friends"), Meets::phrase, wordsOf(friends)},
        {QStringLiteral("everyone"), Meets::phrase, wordsOf(everyone)},
        {QStringLiteral("households"), Meets::phrase, wordsOf(households)},
        {QStringLiteral("children"), Meets::phrase, wordsOf(children)},
        {QStringLiteral("wholeGroups"), Meets::phrase, wordsOf(wholeGroups)},
        {QStringLiteral("kindsOfPeople"), Meets::phrase, wordsOf(kindsOfPeople)},
        {QStringLiteral("servingRoles"), Meets::phrase, wordsOf(servingRoles)},
        {QStringLiteral("ranks"), Meets::phrase, wordsOf(ranks)},
        {QStringLiteral("shopsAndServices"), Meets::phrase, wordsOf(shopsAndServices)},
        {QStringLiteral("publicPlaces"), Meets::phrase, wordsOf(publicPlaces)},
        {QStringLiteral("buildings"), Meets::phrase, wordsOf(buildings)},
        {QStringLiteral("landscapes"), Meets::phrase, wordsOf(landscapes)},
        {QStringLiteral("ways"), Meets::phrase, wordsOf(ways)},
        {QStringLiteral("streetThings"), Meets::phrase, wordsOf(streetThings)},
        {QStringLiteral("relativePlaces"), Meets::phrase, wordsOf(relativePlaces)},
        {QStringLiteral("pointingPlaces"), Meets::phrase, wordsOf(pointingPlaces)},
        {QStringLiteral("homes"), Meets::phrase, wordsOf(homes)},
        {QStringLiteral("organisationNames"), Meets::phrase, wordsOf(organisationNames)},
        {QStringLiteral("publicTransport"), Meets::phrase, wordsOf(publicTransport)},
        {QStringLiteral("ownVehicles"), Meets::phrase, wordsOf(ownVehicles)},
        {QStringLiteral("directions"), Meets::phrase, wordsOf(directions)},
        {QStringLiteral("pointingAdnominals"), Meets::surface, wordsOf(pointingAdnominals)},
        {QStringLiteral("beingThere"), Meets::word, wordsOf(beingThere)},
        {QStringLiteral("beingOfThings"), Meets::word, wordsOf(beingOfThings)},
        {QStringLiteral("favoursGiven"), Meets::word, wordsOf(favoursGiven)},
        {QStringLiteral("favoursReceived"), Meets::word, wordsOf(favoursReceived)},
        {QStringLiteral("howOften"), Meets::word, wordsOf(howOften)},
        {QStringLiteral("howLong"), Meets::word, wordsOf(howLong)},
    };
}

} // namespace tanviro
