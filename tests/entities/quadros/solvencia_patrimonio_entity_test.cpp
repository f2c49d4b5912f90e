/*
 * Tests the rewriting of month counts in the descriptions of a quarter's equity lines when the
 * operator changes modality. The helpers fill a quarter from the template table, read its
 * descriptions back as text lines, and build the expected text from the original one. Each test
 * compares complete lists, so a change to a line that should have stayed the same also fails.
 */
#include "entities/quadros/solvencia_patrimonio_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_operadora.h"

#include <QMap>
#include <QPair>
#include <gtest/gtest.h>

namespace solvencia_patrimonio_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// The quarter's statement lines copied from the template, as quarter creation does.
void copyTemplate(const TestDatabase &db, const QString &trimestre)
{
    AddQuarter(db, u"123456"_s, trimestre);
    db.exec(
        {u"insert into Solvencia_Patrimonio (id_operadora, id_trimestre, tipo_empresa, id_identificador, id_sequencia, "
         "descricao, valor) select '123456', '%1', tipo_empresa, id_identificador, id_sequencia, descricao, 0 "
         "from tb_solvencia_patrimonio"_s.arg(trimestre)});
}

// Every description of the quarter, by company type and line.
QStringList descriptions(const QString &trimestre)
{
    // Each entry starts with company type and line number, such as "Operadora 04", and the fixed
    // sort order lets two lists be compared position by position.
    QStringList out;
    TKVQueryPtr q = KVData::CreateQuery(u"select tipo_empresa, id_sequencia, descricao from Solvencia_Patrimonio "
                                        "where id_trimestre = :t order by tipo_empresa, id_sequencia"_s);
    q->SetParam(u"t"_s, trimestre);
    q->Open(u"ler as descrições do patrimônio"_s);
    for (; !q->Eof(); q->Next())
        out << q->FieldByName(u"tipo_empresa"_s).toString() + u' ' + q->FieldByName(u"id_sequencia"_s).toString() +
                   u' ' + q->FieldByName(u"descricao"_s).toString();
    return out;
}

QStringList withMonths(QStringList lines, const QMap<QString, QPair<QString, QString>> &changes)
{
    // The key is the first two words of a line, which works as long as the company type is a
    // single word. Lines without an entry in the map are returned unchanged.
    for (QString &l : lines) {
        const QString key = l.section(u' ', 0, 1);
        if (changes.contains(key))
            l.replace(changes[key].first, changes[key].second);
    }
    return lines;
}

} // namespace

TEST(Solvencia_PatrimonioDAL, MonthCountsFollowTheModality)
{
    TestDatabase db{TDatabaseContent::Template};
    copyTemplate(db, u"200904"_s);
    copyTemplate(db, u"200903"_s);
    SetCurrent(u"123456"_s, u"200904"_s);
    const QStringList original = descriptions(u"200904"_s);
    ASSERT_EQ(original.size(), 12);

    TSolvencia_PatrimonioDAL dal;
    // Neither call crosses between SGSAU and another modality, so both must leave the texts alone.
    dal.CorrigirDescricoes(u"SGSAU"_s, u"SGSAU"_s);
    dal.CorrigirDescricoes(u"MEGRP"_s, u"ODGRP"_s);
    EXPECT_EQ(descriptions(u"200904"_s), original);

    dal.CorrigirDescricoes(u"MEGRP"_s, u"SGSAU"_s);
    const QPair<QString, QString> to36{u"12 meses"_s, u"36 meses"_s}, to60{u"36 meses"_s, u"60 meses"_s};
    const QStringList sgsau = withMonths(
        original,
        {{u"Operadora 04"_s, to36}, {u"Operadora 05"_s, to36}, {u"Operadora 06"_s, to60}, {u"Operadora 07"_s, to60}});
    EXPECT_NE(sgsau, original);
    // Insurer lines 2 to 5 name 36 and 60 months: lines 4 and 5 have no 12 and are written back as they were.
    EXPECT_EQ(descriptions(u"200904"_s), sgsau);
    EXPECT_EQ(descriptions(u"200903"_s), original); // another quarter

    // Leaving SGSAU for a different modality than the one it came from must restore the exact
    // original texts.
    dal.CorrigirDescricoes(u"SGSAU"_s, u"COOPM"_s);
    EXPECT_EQ(descriptions(u"200904"_s), original);
}

TEST(Solvencia_PatrimonioDAL, FailedRewriteLeavesEveryDescription)
{
    TestDatabase db{TDatabaseContent::Template};
    copyTemplate(db, u"200904"_s);
    SetCurrent(u"123456"_s, u"200904"_s);
    const QStringList original = descriptions(u"200904"_s);
    db.exec({u"create exception e_teste 'recusado'"_s,
             u"create trigger t_teste for Solvencia_Patrimonio before update as begin "
             "if (new.id_sequencia = '06') then exception e_teste; end"_s});
    TSolvencia_PatrimonioDAL dal;
    EXPECT_THROW(dal.CorrigirDescricoes(u"MEGRP"_s, u"SGSAU"_s), EKVError);
    EXPECT_EQ(descriptions(u"200904"_s), original);
}

} // namespace solvencia_patrimonio_entity_test
