// A text pasted into a registration dialog that is longer than its column stays whole
// in the field and is refused on OK with the sentence that names the field, its length
// and the column's; nothing is saved and the dialog stays open.
#include "registration/ui/administrators/frm_administrador.h"
#include "registration/ui/branches/frm_dependencia.h"
#include "registration/ui/controlled/frm_controlada.h"
#include "registration/ui/phones/frm_telefone.h"
#include "registration/ui/representatives/frm_representante.h"
#include "registration/ui/responsible/frm_responsavel.h"
#include "registration/ui/shareholders/frm_acionista.h"
#include "framework/validation/kv_valid.h"
#include "tests/support/test_phone_table.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_registration_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace textos_longos_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class LongTexts : public RegistrationWindowTest {
protected:
    // Every row of the registration tables of the quarter, to see that nothing changed.
    QStringList linhas() const
    {
        // Builds one "table=count" entry per table, so two snapshots differ as soon as a row is
        // added to or removed from one of the six tables.
        QStringList out;
        for (const char *tabela :
             {"acionista", "administrador", "controlada", "dependencia", "responsavel", "representante"})
            out << QString::fromLatin1(tabela) + u'=' +
                       db.scalar(u"select count(*) from "_s + QString::fromLatin1(tabela));
        return out;
    }
};

TEST_F(LongTexts, APastedTextLongerThanItsColumnIsRefusedByNameNotCut)
{
    // Declared before the cases because the phone dialog's lambda holds a reference to it. That
    // dialog works on this memory table and not on the database, which is why its record count is
    // checked separately at the end.
    TKVMemTable telefones;
    CreatePhoneTable(telefones);
    const struct {
        const char *dialogo;
        // A factory and not a dialog, so that each window is built inside its own pass of the loop
        // and destroyed at the end of it.
        std::function<QDialog *()> abrir;
        QString campo;
        int maximo;
        QString rotulo;
        int tamanho;
    } casos[] = {
        // clang-format off
        {"shareholder", [] { return new TfrmAcionista(QVariantMap()); }, u"edtNome"_s, 60, u"Nome"_s, 300},
        {"administrator", [] { return new TFrmAdministrador(QVariantMap()); }, u"edtNome"_s, 60, u"Nome"_s, 61},
        {"administrator's mother", [] { return new TFrmAdministrador(QVariantMap()); }, u"edtNomeMae"_s, 60,
         u"Nome Mãe"_s, 90},
        {"controlled company", [] { return new TFrmControlada(QVariantMap()); }, u"edtNome"_s, 60,
         u"Razão Social"_s, 300},
        {"branch address", [] { return new TfrmDependencia(QVariantMap()); }, u"edtEndereco"_s, 60,
         u"Endereço"_s, 120},
        {"branch district", [] { return new TfrmDependencia(QVariantMap()); }, u"edtBairro"_s, 20, u"Bairro"_s, 21},
        {"responsible's registration", [] { return new TFrmResponsavel(QVariantMap()); }, u"edtRegistro"_s, 15,
         u"Registro"_s, 40},
        {"representative's e-mail", [] { return new TFrmRepresentante(QVariantMap(), 0); }, u"edtEmail"_s, 100,
         u"Email"_s, 150},
        {"representative's issuer", [] { return new TFrmRepresentante(QVariantMap(), 0); }, u"edtOrgaoExpedidor"_s,
         10, u"Órgão Expedidor"_s, 11},
        {"phone number", [&telefones] { return new TFrmTelefone(telefones, u"OPERADORA DE TESTE"_s); },
         u"edtNumero"_s, 8, u"Número"_s, 12},
        // clang-format on
    };
    // Taken once before the first case: no case may save anything, so the same snapshot serves
    // them all.
    const QStringList antes = linhas();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dialogo);
        scripted.ui().ClearHistory();
        std::unique_ptr<QDialog> d(c.abrir());
        // Stays at -1 until the dialog emits finished, which tells a dialog still open from one
        // closed with any result code.
        int resultado = -1;
        QObject::connect(d.get(), &QDialog::finished, [&resultado](int r) { resultado = r; });
        d->show();
        auto *campo = Child<QLineEdit>(*d, c.campo);
        // Digits suit every field, the phone's too.
        const QString longo = QString(u"7"_s).repeated(c.tamanho);
        campo->setFocus();
        campo->selectAll();
        // insert() replaces the selection as a paste does and obeys the field's maximum length and
        // validator. If either cut or rejected the text, the comparison below would fail: 61
        // digits for a 60-character column must all be there.
        campo->insert(longo);
        EXPECT_EQ(campo->text(), longo);
        Child<QPushButton>(*d, u"btnOK"_s)->click();
        EXPECT_EQ(resultado, -1);
        EXPECT_TRUE(d->isVisible());
        ASSERT_FALSE(scripted.ui().History().empty());
        // The other fields are left as the dialog opened them, so the length refusal has to be the
        // first message, ahead of complaints about blank fields.
        EXPECT_EQ(scripted.ui().History().front().text, KVValid::TextoLongo(c.rotulo, c.tamanho, c.maximo));
        // The refusal must leave the typed text whole, so that the user can shorten it.
        EXPECT_EQ(campo->text(), longo);
        EXPECT_EQ(linhas(), antes);
    }
    EXPECT_EQ(telefones.RecordCount(), 0);
}

} // namespace textos_longos_test
