#pragma once
// Working context of the tests of a financial validation run as its window starts it:
// the validation fixture in quarter 201804, the validated mark of the trial balance,
// the operator's modality and segmentation, a stored trial balance that passes the
// import passes (its chart loaded into the chart in force in 2018), accounts without
// movement, and a scripted door whose boxes the tests read. Inline: only test
// programs that link the validation library include it.
#include "tests/support/test_importa_balancete.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/test_validacao.h"

#include <QString>
#include <QStringList>

namespace diops::test::validacao {

class ExecucaoValidacaoTest : public ValidacaoTest {
protected:
    void SetUp() override
    {
        ValidacaoTest::SetUp();
        Trimestre(QStringLiteral("201804"));
        Cadastro(QStringLiteral("MEGRP"), QStringLiteral("PRIMP"));
    }

    // ValidouBalancete of the quarter; a null pointer writes NULL.
    void Marca(const char *valor)
    {
        auto q = KVData::CreateQuery(
            QStringLiteral("update operadora set ValidouBalancete = :v where id_operadora = :o and id_trimestre = :t"));
        q->SetParam(QStringLiteral("v"), valor ? QVariant(QString::fromLatin1(valor)) : QVariant());
        q->SetParam(QStringLiteral("o"), kOp);
        q->SetParam(QStringLiteral("t"), tri_);
        q->ExecSQL(QStringLiteral("marcar o balancete do teste"));
    }
    QString MarcaGravada() const
    {
        auto q = KVData::CreateQuery(
            QStringLiteral("select ValidouBalancete from operadora where id_operadora = :o and id_trimestre = :t"));
        q->SetParam(QStringLiteral("o"), kOp);
        q->SetParam(QStringLiteral("t"), tri_);
        q->Open(QStringLiteral("ler a marca do balancete do teste"));
        return q->Eof() ? QStringLiteral("<sem linha>") : q->FieldValue(0).toString();
    }

    // Modality and segmentation of the operator in the quarter; empty writes NULL.
    void Cadastro(const QString &modalidade, const QString &segmentacao)
    {
        auto q = KVData::CreateQuery(QStringLiteral("update operadora set id_modalidade = :m, id_segmentacao = :s "
                                                    "where id_operadora = :o and id_trimestre = :t"));
        q->SetParam(QStringLiteral("m"), modalidade.isEmpty() ? QVariant() : QVariant(modalidade));
        q->SetParam(QStringLiteral("s"), segmentacao.isEmpty() ? QVariant() : QVariant(segmentacao));
        q->SetParam(QStringLiteral("o"), kOp);
        q->SetParam(QStringLiteral("t"), tri_);
        q->ExecSQL(QStringLiteral("gravar o cadastro da operadora do teste"));
    }

    // The six-field lines (Brazilian amounts) stored as the quarter's trial balance, over
    // the chart of the import tests (none when the chart is left out).
    enum class TPlano { ComPlano, SemPlano };
    void BalanceteArmazenado(const QStringList &linhas = importacao::BalanceteCorreto(),
                             TPlano plano = TPlano::ComPlano)
    {
        if (plano == TPlano::ComPlano)
            balancete::carregarPlano(QStringLiteral("RN418"), importacao::PlanoTeste());
        db.exec({QStringLiteral("delete from balancete where id_trimestre = '%1'").arg(tri_)});
        for (const QString &l : linhas) {
            const QStringList c = l.split(QLatin1Char(';'));
            QList<QByteArray> v;
            for (int i = 2; i < 6; ++i)
                v << QString(c[i])
                         .replace(QLatin1Char('.'), QString())
                         .replace(QLatin1Char(','), QLatin1Char('.'))
                         .toLatin1();
            Conta(c[0], v[0].constData(), v[3].constData(), QString(), v[1].constData(), v[2].constData(), c[1]);
        }
    }

    // n accounts of the quarter with the four amounts 0.
    void ContasSemMovimento(int n)
    {
        for (int i = 0; i < n; ++i)
            Conta(QStringLiteral("9%1").arg(i, 8, 10, QLatin1Char('0')), "0", "0");
    }
    int ContasDoTrimestre() const
    {
        return db.count(
            QStringLiteral("select count(*) from balancete where id_operadora = '%1' and id_trimestre = '%2'")
                .arg(kOp, tri_));
    }

    // The boxes shown, as "caption: text".
    QStringList Caixas() const
    {
        QStringList out;
        for (const auto &s : ui->History())
            out << s.caption + QStringLiteral(": ") + s.text;
        return out;
    }
    bool Mostrou(const QString &caption) const
    {
        for (const auto &s : ui->History())
            if (s.caption == caption)
                return true;
        return false;
    }

    ScriptedScope door;
    TKVScriptedUserInterface *ui = &door.ui();
};

} // namespace diops::test::validacao
