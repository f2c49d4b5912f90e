/*
 * Checks which segmentation codes go with which modality of operator. One test tries each modality
 * against each code, near misses included, and compares the outcome with a table kept here; the
 * others cover the exact alert text, the lists offered for a modality and the wider choice for
 * quarters before 2010. Alerts pile up in a TEnquadramentoBLL from one check to the next, so tests
 * that count them create a new object for each pair.
 */
#include "entities/registration/enquadramento_entity.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <QStringList>

namespace enquadramento_entity_test {

using namespace Qt::StringLiterals;

namespace {

// The classes each modality admits, written out here so the rule is checked
// against an independent statement of it.
const QMap<QString, QStringList> &permitidas()
{
    // The order within each list matters, because the alert text names the codes in this order.
    // The sizes are 3 + 3 + 6 + 3 + 6 + 6 + 3 + 1 + 1 = 32, the number of accepted pairs expected
    // below.
    static const QMap<QString, QStringList> m{
        {u"ADMIN"_s, {u"ADMPL"_s, u"ADMSV"_s, u"ADMBF"_s}},
        {u"AUTOG"_s, {u"AUTMN"_s, u"AUTRH"_s, u"AUTSM"_s}},
        {u"COOPM"_s, {u"ST"_s, u"SSS"_s, u"SSP"_s, u"SPS"_s, u"SPP"_s, u"SPSUS"_s}},
        {u"COOPO"_s, {u"SOT"_s, u"SOM"_s, u"SOP"_s}},
        {u"FILAN"_s, {u"ST"_s, u"SSS"_s, u"SSP"_s, u"SPS"_s, u"SPP"_s, u"SPSUS"_s}},
        {u"MEGRP"_s, {u"ST"_s, u"SSS"_s, u"SSP"_s, u"SPS"_s, u"SPP"_s, u"SPSUS"_s}},
        {u"ODGRP"_s, {u"SOT"_s, u"SOM"_s, u"SOP"_s}},
        {u"SEGUR"_s, {u"SEM"_s}},
        {u"SGSAU"_s, {u"SEM"_s}},
    };
    return m;
}

// For a modality not in the table, value returns an empty list, so the text ends right after "são:
// ".
QString alerta(const QString &mod, const QString &seg)
{
    return u"A Segmentação("_s + seg + u") informada não é valida para esta Modalidade("_s + mod + u")."_s +
           u"\r\nAs segmentações válidas são: "_s + permitidas().value(mod).join(u", "_s);
}

} // namespace

TEST(Enquadramento, EveryModalityAgainstEverySegmentation)
{
    QStringList modalidades = permitidas().keys();
    // Empty, lower-case, unknown and blank-padded values must match nothing: codes are compared
    // exactly, without trimming or folding case.
    modalidades << u""_s << u"admin"_s << u"XXXXX"_s << u"ADMIN "_s;
    QSet<QString> codigos;
    for (const QStringList &l : permitidas())
        for (const QString &s : l)
            codigos.insert(s);
    // The first three are codes that a TEnquadramentoBLL created without a quarter refuses even
    // for AUTOG. The rest are near misses of valid codes.
    codigos << u"NPATR"_s << u"PATRM"_s << u"PATRS"_s << u""_s << u"sem"_s << u"SEM "_s << u"ADMBF "_s;

    int aceitos = 0;
    for (const QString &mod : modalidades) {
        for (const QString &seg : codigos) {
            SCOPED_TRACE(QString(mod + u"/"_s + seg).toStdString());
            TEnquadramentoBLL bll;
            const bool esperado = permitidas().value(mod).contains(seg);
            EXPECT_EQ(bll.IsValid(TEnquadramentoModel(mod, seg)), esperado);
            if (esperado) {
                ++aceitos;
                EXPECT_EQ(bll.GetAlertList().Count(), 0);
            } else {
                ASSERT_EQ(bll.GetAlertList().Count(), 1);
                EXPECT_EQ(bll.GetAlertList().At(0).Text, alerta(mod, seg));
                EXPECT_EQ(bll.GetAlertList().At(0).AlertType, TAlertType::atError);
            }
        }
    }
    // Shows that the loop really reached the accepted pairs. Codes shared by several modalities
    // count once for each, so the six of COOPM, FILAN and MEGRP give 18.
    EXPECT_EQ(aceitos, 32);
}

TEST(Enquadramento, AlertTextsAndLists)
{
    TEnquadramentoBLL bll;
    EXPECT_FALSE(bll.IsValid(TEnquadramentoModel(u"COOPO"_s, u"ST"_s)));
    EXPECT_EQ(
        bll.GetAlertList().At(0).Text,
        u"A Segmentação(ST) informada não é valida para esta Modalidade(COOPO).\r\nAs segmentações válidas são: SOT, SOM, SOP"_s);
    // The list is not cleared between checks.
    EXPECT_FALSE(bll.IsValid(TEnquadramentoModel(QString(), u"SOM"_s)));
    ASSERT_EQ(bll.GetAlertList().Count(), 2);
    EXPECT_TRUE(bll.GetAlertList().At(1).Text.endsWith(u"As segmentações válidas são: "_s));

    // The old entry shows that the call replaces the list instead of adding to it. An unknown
    // modality therefore leaves it empty.
    QStringList l{u"antigo"_s};
    bll.GetListaSegmentacao(l, u"ADMIN"_s);
    EXPECT_EQ(l, (QStringList{u"ADMPL"_s, u"ADMSV"_s, u"ADMBF"_s}));
    bll.GetListaSegmentacao(l, u"AUTOG"_s);
    EXPECT_EQ(l, (QStringList{u"AUTMN"_s, u"AUTRH"_s, u"AUTSM"_s}));
    bll.GetListaSegmentacao(l, u"admin"_s);
    EXPECT_TRUE(l.isEmpty());
    EXPECT_EQ(bll.ListaEnquadramento().size(), 32);
}

TEST(Enquadramento, QuarterBefore2010AllowsTheFormerSelfManagementClasses)
{
    for (const QString &seg : {u"NPATR"_s, u"PATRM"_s, u"PATRS"_s}) {
        EXPECT_FALSE(TEnquadramentoBLL().IsValid(TEnquadramentoModel(u"AUTOG"_s, seg)));
        // 200904 is still under the former rule and 201001 no longer is, so the limit falls
        // between these two quarters. Without a quarter the current rule applies.
        EXPECT_TRUE(TEnquadramentoBLL(u"200904"_s).IsValid(TEnquadramentoModel(u"AUTOG"_s, seg)));
        EXPECT_FALSE(TEnquadramentoBLL(u"201001"_s).IsValid(TEnquadramentoModel(u"AUTOG"_s, seg)));
    }
    QStringList l;
    TEnquadramentoBLL(u"200904"_s).GetListaSegmentacao(l, u"AUTOG"_s);
    // The former classes come after the current three, which keep their places.
    EXPECT_EQ(l, (QStringList{u"AUTMN"_s, u"AUTRH"_s, u"AUTSM"_s, u"NPATR"_s, u"PATRM"_s, u"PATRS"_s}));
}

} // namespace enquadramento_entity_test
