/*
 * Exercises the window that copies the registration data of one quarter over another, against a
 * real test database. The fixture registers the views and adds three quarters; each test sets the
 * current quarter before opening the window, since the preselected source and target depend on it.
 * Copies are judged by comparing sorted text lists of shareholders and controlled companies taken
 * before and after pressing OK. The last test makes the database refuse an insert part of the way,
 * to show that the target quarter is restored.
 */
#include "registration/ui/copy/copia_cadastral_view.h"
#include "registration/ui/registration_views.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_registration_window.h"

#include <QComboBox>
#include <QPushButton>

namespace copia_cadastral_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class RegistrationCopy : public RegistrationWindowTest {
protected:
    void SetUp() override
    {
        RegistrationWindowTest::SetUp();
        RegistrationViews::Register();
        for (const QString &t : {u"201504"_s, u"201601"_s, u"201602"_s})
            InsertOperadora(kOp, t);
    }

    std::unique_ptr<TCopiaCadastralView> abrir()
    {
        // The window goes to the caller as its owner, or null if the registry gave another class.
        // GoogleTest's fatal assertions work only in functions returning void, so the check for
        // null is left to the tests.
        std::unique_ptr<TCopiaCadastralView> v(
            qobject_cast<TCopiaCadastralView *>(KVViewRegistry::Create(DiopsViews::TCopiaCadastralView)));
        if (v) {
            v->show();
        }
        return v;
    }

    // The registration rows of a quarter that the copy replaces.
    QStringList cadastro(const QString &trimestre) const
    {
        // The texts carry the kind and the name but not the quarter, so the lists of two quarters
        // can be compared directly. Sorting makes the result independent of the order of
        // insertion.
        return db.texts(u"select 'acionista:' || nome from acionista where id_trimestre = '"_s + trimestre +
                        u"' union all select 'controlada:' || nome from controlada where id_trimestre = '"_s +
                        trimestre + u"' order by 1"_s);
    }

    void semear()
    {
        // The source 201601 gets a shareholder and a company, the target 201602 a different
        // shareholder and no company. A right copy therefore has to remove Bruno Antigo as well as
        // add Ana Souza and Hospital Novo Ltda; merely adding rows would leave three entries
        // instead of two.
        db.exec({u"insert into acionista (id_operadora, id_trimestre, cpf_cnpj, tipo_pessoa, nome, quantidade)"
                 u" values ('123456', '201601', '52998224725', 'Física', 'Ana Souza', 10)"_s,
                 u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('123456', '201601',"
                 u" '11222333000181', 'Hospital Novo Ltda')"_s,
                 u"insert into acionista (id_operadora, id_trimestre, cpf_cnpj, tipo_pessoa, nome, quantidade)"
                 u" values ('123456', '201602', '11144477735', 'Física', 'Bruno Antigo', 10)"_s});
    }
};

TEST_F(RegistrationCopy, Preselection)
{
    // The current quarter is the target and the one before it the source: 201602 gives 2016/01 and
    // 2016/02. For 201504 the fixture adds nothing earlier, so both boxes show 2015/04.
    struct Case {
        QString atual, origem, destino;
    } cases[] = {
        {u"201602"_s, u"2016/01"_s, u"2016/02"_s},
        {u"201504"_s, u"2015/04"_s, u"2015/04"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.atual.toStdString());
        SetCurrent(kOp, c.atual);
        auto v = abrir();
        ASSERT_NE(v, nullptr);
        // One entry more than the three quarters this fixture inserts, so a change to the seeded
        // quarters changes this number too.
        EXPECT_EQ(Child<QComboBox>(*v, u"cbTrimestreDestino"_s)->count(), 4);
        EXPECT_EQ(Child<QComboBox>(*v, u"cbTrimestreOrigem"_s)->currentText(), c.origem);
        EXPECT_EQ(Child<QComboBox>(*v, u"cbTrimestreDestino"_s)->currentText(), c.destino);
    }
    // Opened on 201504, the window has equal quarters from the start, and OK must refuse them
    // without asking for confirmation. No answer is queued for that reason.
    SetCurrent(kOp, u"201504"_s);
    auto v = abrir();
    Child<QPushButton>(v, u"btnOK"_s)->click();
    EXPECT_EQ(scripted.ui().LastText(), u"O Trimestre de Origem e o Trimestre de Destino não podem ser os mesmos."_s);
    EXPECT_TRUE(v->isVisible());
}

TEST_F(RegistrationCopy, NoKeepsBothYesReplacesTheTarget)
{
    semear();
    SetCurrent(kOp, u"201602"_s);
    // Both lists are read before anything is copied, so the target is later compared with the
    // source as it stood at the beginning.
    const QStringList origem = cadastro(u"201601"_s);
    const QStringList antes = cadastro(u"201602"_s);
    auto v = abrir();
    scripted.ui().QueueAnswer(KVMsg::IdNo);
    Child<QPushButton>(v, u"btnOK"_s)->click();
    EXPECT_TRUE(scripted.ui().LastText().startsWith(u"Confirma cópia dos dados cadastrais entre os trimestres ?"_s));
    EXPECT_EQ(cadastro(u"201602"_s), antes);
    EXPECT_TRUE(v->isVisible());

    // The same window is used again: after a No it must still accept OK and ask once more.
    scripted.ui().QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(v, u"btnOK"_s)->click();
    EXPECT_EQ(scripted.ui().LastText(), u"A cópia entre trimestres foi concluída com Sucesso !"_s);
    EXPECT_EQ(cadastro(u"201602"_s), origem);
    EXPECT_EQ(v->result(), KVModalResult::mrOk);
}

TEST_F(RegistrationCopy, ACopyRefusedHalfWayLeavesTheTargetAsItWas)
{
    // The seeding has to precede the trigger below, which refuses every insert into controlada and
    // would refuse this one too.
    semear();
    // The controlled companies are copied after the shareholders: refuse them.
    db.exec({u"create exception e_copia_recusada 'copia recusada no teste'"_s,
             u"create trigger t_recusa_controlada for controlada before insert as begin"
             u" exception e_copia_recusada; end"_s});
    SetCurrent(kOp, u"201602"_s);
    const QStringList antes = cadastro(u"201602"_s);
    auto v = abrir();
    scripted.ui().QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(v, u"btnOK"_s)->click();
    EXPECT_TRUE(scripted.ui().LastText().startsWith(u"Erro ao Copiar  os dados.\n"_s))
        << scripted.ui().LastText().toStdString();
    EXPECT_TRUE(scripted.ui().LastText().contains(u"copia recusada no teste"_s));
    // By the time the company is refused, the shareholders of the target have already been
    // replaced. Finding Bruno Antigo there again shows that this earlier step was undone as well.
    EXPECT_EQ(cadastro(u"201602"_s), antes);
    EXPECT_TRUE(v->isVisible());
}

} // namespace copia_cadastral_view_test
