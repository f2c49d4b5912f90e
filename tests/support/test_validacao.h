#pragma once
// Working context of the validation tests: a database made from the template, the
// current operator and quarter, synthetic trial balances and charts written row by
// row, and a run of the financial validator read back as its findings. Inline: only
// test programs that link the validation library include it.
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/competencia.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "validation/financial/valida_financeiro.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace diops::test::validacao {

struct Achado {
    QString tipo;
    QString quadro;
    QString erro;
    QString chave = {}; // the key of the finding's row; only AchadosComChave reads it
    bool operator==(const Achado &) const = default;
};

inline void PrintTo(const Achado &a, std::ostream *os)
{
    *os << a.tipo.toStdString() << " | " << a.quadro.toStdString() << " | " << a.erro.toStdString();
}

// The rows of the result table in their reading order.
inline std::vector<Achado> Achados(TZQTBValidaErro &t)
{
    std::vector<Achado> out;
    TKVMemTable &d = t.Dataset();
    for (d.First(); !d.Eof(); d.Next())
        out.push_back({d.FieldByName(QStringLiteral("Tipo")).toString(),
                       d.FieldByName(QStringLiteral("Quadro")).toString(),
                       d.FieldByName(QStringLiteral("Erro")).toString()});
    return out;
}

// The same with the key of each finding's row.
inline std::vector<Achado> AchadosComChave(TZQTBValidaErro &t)
{
    std::vector<Achado> out;
    TKVMemTable &d = t.Dataset();
    for (d.First(); !d.Eof(); d.Next())
        out.push_back({d.FieldByName(QStringLiteral("Tipo")).toString(),
                       d.FieldByName(QStringLiteral("Quadro")).toString(),
                       d.FieldByName(QStringLiteral("Erro")).toString(),
                       d.FieldByName(QStringLiteral("Chave")).toString()});
    return out;
}

// The keys of the findings, in their reading order.
inline QStringList Chaves(const std::vector<Achado> &achados)
{
    QStringList out;
    for (const Achado &a : achados)
        out << a.chave;
    return out;
}

// The findings whose message begins with inicio.
inline std::vector<Achado> ComInicio(const std::vector<Achado> &achados, const QString &inicio)
{
    std::vector<Achado> out;
    for (const Achado &a : achados)
        if (a.erro.startsWith(inicio))
            out.push_back(a);
    return out;
}

// The findings of one section.
inline std::vector<Achado> DoQuadro(const std::vector<Achado> &achados, const QString &quadro)
{
    std::vector<Achado> out;
    for (const Achado &a : achados)
        if (a.quadro == quadro)
            out.push_back(a);
    return out;
}

// The rows a validation window shows (its LinhasMostradas), as findings.
template <class TJanela>
std::vector<Achado> AchadosMostrados(const TJanela &janela)
{
    std::vector<Achado> out;
    for (const auto &l : janela.LinhasMostradas())
        out.push_back({l.Tipo, l.Quadro, l.Erro});
    return out;
}

inline QString Linhas(std::initializer_list<QString> partes)
{
    return QStringList(partes).join(QStringLiteral("\r\n"));
}

class ValidacaoTest : public ::testing::Test {
protected:
    void SetUp() override { Trimestre(QStringLiteral("201802")); }

    // Makes tri the current quarter of the operator (a trial balance kept in full digits).
    void Trimestre(const QString &tri)
    {
        tri_ = tri;
        GarantirTrimestre(tri);
        SetCurrent(kOp, tri);
        TKVApplication::GetInstance()->SetVar(QStringLiteral("digito_balancete"), QString());
    }

    // The operator's row of that quarter, written once.
    void GarantirTrimestre(const QString &tri)
    {
        if (db.count(QStringLiteral("select count(*) from operadora where id_operadora = '%1' and id_trimestre = '%2'")
                         .arg(kOp, tri)) == 0)
            AddQuarter(db, kOp, tri);
    }

    // The operator's modality in the current quarter ("COOPM" a medical cooperative).
    void Modalidade(const QString &modalidade)
    {
        db.exec({QStringLiteral(
                     "update operadora set id_modalidade = '%1' where id_operadora = '%2' and id_trimestre = '%3'")
                     .arg(modalidade, kOp, tri_)});
    }

    // The operator becomes a benefit administrator in the current quarter.
    void AdministradoraBeneficio()
    {
        db.exec({QStringLiteral("update operadora set id_modalidade = 'ADMIN', id_segmentacao = 'ADMBF' where "
                                "id_operadora = '%1' and id_trimestre = '%2'")
                     .arg(kOp, tri_)});
    }

    // One account; amounts as decimal texts ("-12.5"), a null pointer writes NULL.
    void Conta(const QString &conta,
               const char *sa,
               const char *sf,
               const QString &tri = QString(),
               const char *debito = "0",
               const char *credito = "0",
               const QString &descricao = QStringLiteral("CONTA DE TESTE"))
    {
        auto q = KVData::CreateQuery(QStringLiteral("insert into balancete (id_operadora, id_trimestre, id_conta, "
                                                    "descricao, saldo_anterior, debito, credito, saldo_final) "
                                                    "values (:o, :t, :c, :d, :sa, :db, :cr, :sf)"));
        GarantirTrimestre(tri.isEmpty() ? tri_ : tri);
        const auto v = [](const char *x) { return x ? QVariant(QString::fromLatin1(x)) : QVariant(); };
        q->SetParam(QStringLiteral("o"), kOp);
        q->SetParam(QStringLiteral("t"), tri.isEmpty() ? tri_ : tri);
        q->SetParam(QStringLiteral("c"), conta);
        q->SetParam(QStringLiteral("d"), descricao);
        q->SetParam(QStringLiteral("sa"), v(sa));
        q->SetParam(QStringLiteral("db"), v(debito));
        q->SetParam(QStringLiteral("cr"), v(credito));
        q->SetParam(QStringLiteral("sf"), v(sf));
        q->ExecSQL(QStringLiteral("gravar a conta do balancete de teste"));
    }

    // The chart in force in the current quarter becomes these "account;sign" lines,
    // each described "PLANO <account>".
    void Plano(const QStringList &contasESinais)
    {
        QByteArray bytes;
        for (const QString &l : contasESinais) {
            const QStringList p = l.split(QLatin1Char(';'));
            bytes +=
                (p[0] + QStringLiteral(";PLANO ") + p[0] + QLatin1Char(';') + p[1] + QStringLiteral("\r\n")).toUtf8();
        }
        const QString planoID = TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(tri_);
        ASSERT_FALSE(planoID.isEmpty()) << tri_.toStdString();
        TPlanoContaEstruturaDAL().CriarNovo(planoID, bytes, QStringLiteral("teste"), planoID);
    }

    std::vector<Achado> Validar()
    {
        validador = std::make_unique<TValidaFinanceiro>();
        validador->Validar();
        return Achados(validador->ZQTBValidaErro());
    }
    // A run whose findings carry the keys of their rows.
    std::vector<Achado> ValidarComChaves()
    {
        validador = std::make_unique<TValidaFinanceiro>();
        validador->Validar();
        return AchadosComChave(validador->ZQTBValidaErro());
    }

    inline static const QString kOp = QStringLiteral("123455");
    QString tri_;
    TestDatabase db{TDatabaseContent::Template};
    std::unique_ptr<TValidaFinanceiro> validador;
};

} // namespace diops::test::validacao
