// Copying the registration data between two quarters of an operator: what each table
// carries, which keys are renewed, and a failure that leaves the destination as it was.
#include "periods/creation/foltra_copia_cadastral.h"

#include "tests/support/test_balancete.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace foltra_copia_cadastral_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Copies an operator's registration data from kOrigem to kDestino and checks the rows table by
// table. The fixture gives the source at least one row in each table that the copier lists, while
// the destination stays empty unless a test creates it. From there the tests look at the values
// carried over, the renewed keys, the replacement of earlier rows, the rollback after an error and
// the choice of operator. Counts per table show that nothing is missing or doubled, and selected
// columns show whose data arrived.
const QString kOrigem = u"202304"_s;
const QString kDestino = u"202401"_s;

// Fixture with a filled source quarter. It inserts no destination, so tests that need an existing
// one call InsertOperadora themselves before copying.
class CopiaCadastral : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        InsertOperadora(kOp, kOrigem);
        // A name and date of their own make the source row distinguishable from the defaults that
        // InsertOperadora writes.
        db.exec(
            {u"update operadora set nome = 'NOME DE ORIGEM', dtregistro = '2001-02-03' where id_trimestre = '%1'"_s.arg(
                kOrigem)});
        const QString o = kOp, t = kOrigem;
        // Keys are fixed numbers from 10 to 50, so a test can tell a key that was copied from one
        // that was newly drawn. The three mandates surround the first day of 202401: 2023-12-31 is
        // over by then, 2024-01-01 still counts, and a missing end date means the mandate goes on.
        db.exec({
            u"insert into operadora_municipio (id_operadora, id_trimestre, id_uf, id_municipio) values ('%1', '%2', 'SP', 355030)"_s
                .arg(o, t),
            u"insert into operadora_telefone (operadora_telefoneid, id_operadora, id_trimestre, numero) values (10, '%1', '%2', '11111111')"_s
                .arg(o, t),
            u"insert into operadora_telefone (operadora_telefoneid, id_operadora, id_trimestre, numero) values (11, '%1', '%2', '22222222')"_s
                .arg(o, t),
            // Mandates: ended the day before the destination starts, ends on its first day, open.
            u"insert into administrador (administradorid, id_operadora, id_trimestre, nome, data_final_mandato) values (20, '%1', '%2', 'ENCERRADO', '2023-12-31')"_s
                .arg(o, t),
            u"insert into administrador (administradorid, id_operadora, id_trimestre, nome, data_final_mandato) values (21, '%1', '%2', 'ULTIMO DIA', '2024-01-01')"_s
                .arg(o, t),
            u"insert into administrador (administradorid, id_operadora, id_trimestre, nome) values (22, '%1', '%2', 'SEM FIM')"_s
                .arg(o, t),
            u"insert into responsavel (id_operadora, id_trimestre, cpf_cnpj, tipo, nome) values ('%1', '%2', '11122233344', 'CONTADOR', 'RESPONSAVEL')"_s
                .arg(o, t),
            u"insert into representante (id_operadora, id_trimestre, cpf_cnpj, tipo_representante, nome) values ('%1', '%2', '11122233344', 'REP', 'REPRESENTANTE')"_s
                .arg(o, t),
            u"insert into representante_telefone (representante_telefoneid, id_operadora, id_trimestre, numero) values (30, '%1', '%2', '33333333')"_s
                .arg(o, t),
            u"insert into acionista_total (id_operadora, id_trimestre, pulverizado, quotas_total) values ('%1', '%2', 'Sim', 1000)"_s
                .arg(o, t),
            u"insert into acionista (id_operadora, id_trimestre, cpf_cnpj, nome, quantidade, percentual) values ('%1', '%2', '11122233344', 'ACIONISTA', 1000, 12.34)"_s
                .arg(o, t),
            u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('%1', '%2', '11222333000181', 'CONTROLADA')"_s
                .arg(o, t),
            u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome) values ('%1', '%2', '11222333000181', 'FILIAL')"_s
                .arg(o, t),
            u"insert into dependencia_telefone (dependencia_telefoneid, id_operadora, id_trimestre, numero) values (40, '%1', '%2', '44444444')"_s
                .arg(o, t),
            u"insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi, area_imovel) values ('%1', '%2', 'RGI-1', 150.25)"_s
                .arg(o, t),
            u"insert into ativo_investimento (ativo_investimentoid, id_operadora, id_trimestre, codigo_ativo, valor_contabil) values (50, '%1', '%2', 'CDB', 999.99)"_s
                .arg(o, t),
        });
    }

    // Counts for kOp alone, so rows of another operator in the same quarter do not show up.
    int Linhas(const QString &tabela, const QString &trimestre) const
    {
        return db.count(
            u"select count(*) from %1 where id_operadora = '%2' and id_trimestre = '%3'"_s.arg(tabela, kOp, trimestre));
    }
    // Every table of the quarter, as "table=count".
    QStringList Contagens(const QString &trimestre) const
    {
        QStringList out;
        // Takes the table names from the copier itself, so a table added there changes the
        // expected lists and counts in these tests.
        for (const QString &t : TFOLTRACopiaCadastral::Tabelas())
            out << t + u'=' + QString::number(Linhas(t, trimestre));
        return out;
    }
};

// Positions the observers saw.
class Posicoes : public IObserver {
public:
    // Keeps each notice as "position/maximum" in the order received, for comparison after the
    // copy.
    void Update(TSubject *subject) override
    {
        vistas << QString::number(subject->SubjectInfo().Position) + u'/' + QString::number(subject->SubjectInfo().Max);
    }
    // Returning false lets the copy run to its end.
    bool UserCanceled() override { return false; }
    QStringList vistas;
};

} // namespace

TEST_F(CopiaCadastral, IntoAQuarterWithoutRowsEveryTableArrivesUnderTheDestination)
{
    // Declared before the copier so that it is destroyed after it; the copier is handed only its
    // address.
    Posicoes observador;
    TFOLTRACopiaCadastral copia;
    copia.AddObserver(&observador);
    // No operator is named, so the current one, kOp, is used. The destination has no operator row
    // yet and the copy has to create it.
    EXPECT_TRUE(copia.Copiar(kOrigem, kDestino));

    // Administrador is the one table that arrives with fewer rows than the source, 2 of 3, because
    // the mandate that ended on 2023-12-31 is left out.
    EXPECT_EQ(Contagens(kDestino),
              (QStringList{u"Operadora=1"_s,
                           u"Operadora_Municipio=1"_s,
                           u"Operadora_Telefone=2"_s,
                           u"Administrador=2"_s,
                           u"Responsavel=1"_s,
                           u"Representante=1"_s,
                           u"Representante_Telefone=1"_s,
                           u"Acionista_Total=1"_s,
                           u"Acionista=1"_s,
                           u"Controlada=1"_s,
                           u"Dependencia=1"_s,
                           u"Dependencia_Telefone=1"_s,
                           u"Ativo_Imobiliario=1"_s,
                           u"Ativo_Investimento=1"_s}));
    // Reads values and not just counts, since a row with the right key but empty columns would
    // pass the check above.
    EXPECT_EQ(db.texts(u"select nome || ' ' || dtregistro from operadora where id_trimestre = '%1'"_s.arg(kDestino)),
              QStringList{u"NOME DE ORIGEM 2001-02-03"_s});
    EXPECT_EQ(db.texts(u"select nome from administrador where id_trimestre = '%1' order by nome"_s.arg(kDestino)),
              (QStringList{u"SEM FIM"_s, u"ULTIMO DIA"_s}));
    EXPECT_EQ(
        db.texts(u"select pulverizado || quotas_total from acionista_total where id_trimestre = '%1'"_s.arg(kDestino)),
        QStringList{u"Sim1000"_s});
    EXPECT_EQ(db.texts(u"select percentual from acionista where id_trimestre = '%1'"_s.arg(kDestino)),
              QStringList{u"12.34"_s});
    EXPECT_EQ(db.texts(u"select area_imovel from ativo_imobiliario where id_trimestre = '%1'"_s.arg(kDestino)),
              QStringList{u"150.25"_s});
    // The source is untouched.
    EXPECT_EQ(Linhas(u"Administrador"_s, kOrigem), 3);
    // Fourteen notices for fourteen tables. Positions start at 0 and the maximum is the last
    // index, so the final notice reads 13/13.
    EXPECT_EQ(observador.vistas.size(), 14);
    EXPECT_EQ(observador.vistas.first(), u"0/13"_s);
    EXPECT_EQ(observador.vistas.last(), u"13/13"_s);
}

TEST_F(CopiaCadastral, TelephonesAdministratorsAndInvestmentsGetNewKeysTheSourceKeepsItsOwn)
{
    // These tables are keyed by a single number, so copying the number would clash with the source
    // row that still holds it.
    TFOLTRACopiaCadastral().Copiar(kOp, kOrigem, kDestino);
    const struct {
        const char *tabela, *chave, *origem;
    } casos[] = {
        {"operadora_telefone", "operadora_telefoneid", "10,11"},
        {"administrador", "administradorid", "20,21,22"},
        {"representante_telefone", "representante_telefoneid", "30"},
        {"dependencia_telefone", "dependencia_telefoneid", "40"},
        {"ativo_investimento", "ativo_investimentoid", "50"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        // Ordering by the key column makes the joined source keys comparable with a fixed text
        // such as "20,21,22".
        const QString sql = u"select %1 from %2 where id_trimestre = '%3' order by 1"_s;
        const QStringList origem = db.texts(
            sql.arg(QString::fromLatin1(c.chave), QString::fromLatin1(c.tabela), kOrigem));
        const QStringList destino = db.texts(
            sql.arg(QString::fromLatin1(c.chave), QString::fromLatin1(c.tabela), kDestino));
        // The source must keep its own numbers: the copy inserts new rows and does not move the
        // old ones.
        EXPECT_EQ(origem.join(u','), QString::fromLatin1(c.origem));
        // The new numbers may not match any source key of the same table; their exact values are
        // left open.
        for (const QString &chave : destino)
            EXPECT_FALSE(origem.contains(chave)) << chave.toStdString();
        // A set drops duplicates, so equal sizes mean that no new key was used twice.
        EXPECT_EQ(QSet<QString>(destino.begin(), destino.end()).size(), destino.size());
    }
}

TEST_F(CopiaCadastral, AnExistingDestinationIsReplacedAndKeepsItsDateWhenTheSourceHasNone)
{
    InsertOperadora(kOp, kDestino);
    // Prepares one conflict of each sort: a name present on both sides, a date that only the
    // destination has, a company that only the destination lists, and a shareholding total with
    // another value.
    db.exec(
        {u"update operadora set nome = 'NOME DE DESTINO', dtregistro = '2010-10-10' where id_trimestre = '%1'"_s.arg(
             kDestino),
         u"update operadora set dtregistro = null where id_trimestre = '%1'"_s.arg(kOrigem),
         u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('%1', '%2', '99888777000166', 'SO NO DESTINO')"_s
             .arg(kOp, kDestino),
         u"insert into acionista_total (id_operadora, id_trimestre, pulverizado) values ('%1', '%2', 'Não')"_s.arg(
             kOp, kDestino)});
    TFOLTRACopiaCadastral().Copiar(kOp, kOrigem, kDestino);
    // The name comes from the source, but a null date there does not erase the 2010-10-10 already
    // stored.
    EXPECT_EQ(db.texts(u"select nome || ' ' || dtregistro from operadora where id_trimestre = '%1'"_s.arg(kDestino)),
              QStringList{u"NOME DE ORIGEM 2010-10-10"_s});
    // The two companies have different cpf_cnpj values, so overwriting by key would leave both;
    // one row shows that the old ones were deleted.
    EXPECT_EQ(db.texts(u"select nome from controlada where id_trimestre = '%1'"_s.arg(kDestino)),
              QStringList{u"CONTROLADA"_s});
    EXPECT_EQ(db.texts(u"select pulverizado from acionista_total where id_trimestre = '%1'"_s.arg(kDestino)),
              QStringList{u"Sim"_s});
}

TEST_F(CopiaCadastral, AFailureLeavesTheDestinationAsItWas)
{
    InsertOperadora(kOp, kDestino);
    // The trigger refuses inserts into Ativo_Investimento, the last name in the copier's table
    // list. The destination also gets a row of its own, whose loss would reveal an incomplete
    // rollback.
    db.exec(
        {u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('%1', '%2', '99888777000166', 'SO NO DESTINO')"_s
             .arg(kOp, kDestino),
         u"CREATE EXCEPTION E_TESTE_COPIA 'investimento recusado pelo teste'"_s,
         u"CREATE TRIGGER TESTE_COPIA FOR ATIVO_INVESTIMENTO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
         "EXCEPTION E_TESTE_COPIA; END"_s});
    // Taken after the destination is prepared, so it already includes the operator row and the
    // extra company.
    const QStringList antes = Contagens(kDestino);
    try {
        TFOLTRACopiaCadastral().Copiar(kOp, kOrigem, kDestino);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        // The message joins a fixed lead, a blank line and the database's own text, and both ends
        // are checked.
        EXPECT_TRUE(e.message().startsWith(u"Erro tentar copiar os dados cadastrais.\r\n\r\n"_s))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"investimento recusado pelo teste"_s)) << e.message().toStdString();
    }
    // Counts alone would not prove the rollback: Operadora and Controlada have one row before and
    // would have one after a copy too. The names below settle which row it is.
    EXPECT_EQ(Contagens(kDestino), antes);
    // This is the name InsertOperadora gives; NOME DE ORIGEM here would mean that the operator row
    // had been written and kept.
    EXPECT_EQ(db.texts(u"select nome from operadora where id_trimestre = '%1'"_s.arg(kDestino)),
              QStringList{u"OPERADORA DE TESTE"_s});
    EXPECT_EQ(db.texts(u"select nome from controlada where id_trimestre = '%1'"_s.arg(kDestino)),
              QStringList{u"SO NO DESTINO"_s});
}

TEST_F(CopiaCadastral, TheOperatorIsTheCurrentOneUnlessNamed)
{
    // The second operator gets only an operator row, while kOp has a full source quarter, so
    // copying the wrong one would be visible at once.
    InsertOperadora(u"999999"_s, kOrigem);
    SetCurrent(u"999999"_s, kOrigem);
    // The form without an operator must follow the SetCurrent above and not the kOp used by the
    // fixture.
    TFOLTRACopiaCadastral().Copiar(kOrigem, kDestino);
    // This count ignores the operator; together with the two checks below it shows that the single
    // new row belongs to 999999 and that kOp got none.
    EXPECT_EQ(db.count(u"select count(*) from operadora where id_trimestre = '%1'"_s.arg(kDestino)), 1);
    EXPECT_EQ(Linhas(u"Operadora"_s, kDestino), 0);
    EXPECT_EQ(db.count(u"select count(*) from operadora where id_operadora = '999999' and id_trimestre = '%1'"_s.arg(
                  kDestino)),
              1);
}

} // namespace foltra_copia_cadastral_test
