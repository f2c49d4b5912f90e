#pragma once
// The fixture of the intercâmbio and register tests: a database of the current
// version (the register keyed by its own number) whose register holds only the
// institutions the test writes, the scripted user interface, and the current
// operator's quarter. Inline: only test programs that link the entity library include it.
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"
#include "database/foltra_db_update.h"
#include "tests/support/test_files.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"

#include <QString>
#include <gtest/gtest.h>

namespace diops::test {

class IntercambioTest : public ::testing::Test {
protected:
    static inline const QString kOp = QStringLiteral("123456");

    void SetUp() override
    {
        ASSERT_TRUE(TFOLTRADBUpdate().Execute());
        db.exec({QStringLiteral("delete from tb_operadora")});
    }

    void Trimestre(const QString &trimestre) const
    {
        db.CriarTrimestre(kOp, trimestre);
        SetCurrent(kOp, trimestre);
    }

    // A register entry; an empty registration makes a non-operator.
    void Registrar(const QString &registro, const QString &cnpj, const QString &nome) const
    {
        InsertRow(QStringLiteral("tb_operadora"),
                  {{QStringLiteral("id_operadora"), registro},
                   {QStringLiteral("cpf_cnpj"), cnpj},
                   {QStringLiteral("nome"), nome},
                   {QStringLiteral("nome_fantasia"), nome.section(QLatin1Char(' '), 0, 0)},
                   {QStringLiteral("operadora_ans"), registro.isEmpty() ? QStringLiteral("N") : QStringLiteral("S")}});
    }

    // A registration with its check digit, from its first five digits.
    static QString Registro(const QString &cinco) { return TZQLib::RegistroANSComDV(cinco); }

    // A CNPJ with its two check digits, from its first twelve digits.
    static QString Cnpj(const QString &doze)
    {
        QString c = doze;
        for (int passo = 0; passo < 2; ++passo) {
            int soma = 0;
            int peso = 2;
            for (int i = c.size() - 1; i >= 0; --i) {
                soma += c.at(i).digitValue() * peso;
                peso = peso == 9 ? 2 : peso + 1;
            }
            const int resto = soma % 11;
            c += QString::number(resto < 2 ? 0 : 11 - resto);
        }
        return c;
    }

    // A file of the temporary folder with those bytes.
    QString Arquivo(const QByteArray &bytes, const QString &nome = QStringLiteral("intercambio.txt")) const
    {
        return WriteFile(pasta.file(nome), bytes);
    }

    FinancialTestDatabase db;
    ScriptedScope door;
    TKVScriptedUserInterface *m_ui = &door.ui();
    TempFolder pasta;
};

} // namespace diops::test
