// Names in Portuguese dictionary order, whatever the process's own locale is.
#include "framework/system/kv_ordem_alfabetica.h"

#include <QThread>
#include <clocale>
#include <string>

#include <gtest/gtest.h>

namespace system_ordem_alfabetica_test {

using namespace Qt::StringLiterals;

TEST(OrdemAlfabetica, PutsAccentedNamesAmongThePlainOnes)
{
    // The process runs in the C locale, as the program may: the order is still Portuguese.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const struct {
        QStringList nomes;
        QStringList ordem;
    } casos[] = {
        {{u"Suzano"_s, u"Suzanápolis"_s, u"São Bento"_s, u"Santos"_s, u"Sorocaba"_s},
         {u"Santos"_s, u"São Bento"_s, u"Sorocaba"_s, u"Suzanápolis"_s, u"Suzano"_s}},
        {{u"Óleo Vegetal Ltda"_s, u"Ouro Fino"_s, u"ômega"_s, u"Oásis"_s},
         {u"Oásis"_s, u"Óleo Vegetal Ltda"_s, u"ômega"_s, u"Ouro Fino"_s}},
        {{u"Itaú"_s, u"Itaúna"_s, u"Itapevi"_s, u"Içara"_s, u"Ibiúna"_s},
         {u"Ibiúna"_s, u"Içara"_s, u"Itapevi"_s, u"Itaú"_s, u"Itaúna"_s}},
        // Accents decide only between names otherwise equal, capitals not at all: names
        // equal but for capitals keep their order.
        {{u"ação"_s, u"Acao"_s, u"acao"_s, u"Ação"_s, u"acaso"_s},
         {u"Acao"_s, u"acao"_s, u"ação"_s, u"Ação"_s, u"acaso"_s}},
    };
    for (const auto &c : casos) {
        QStringList nomes = c.nomes;
        KVOrdemAlfabetica::Ordenar(nomes);
        EXPECT_EQ(nomes, c.ordem) << nomes.join(u" | "_s).toStdString();
    }
    std::setlocale(LC_ALL, antes.c_str());
}

TEST(OrdemAlfabetica, IsAStrictOrderOnEveryThread)
{
    const QStringList nomes{u"São Paulo"_s, u"Sao Paulo"_s, u"são paulo"_s, u"São  Paulo"_s, u""_s, u"SÃO PAULO"_s};
    int erros = 0;
    const auto conferir = [&] {
        for (const QString &a : nomes)
            for (const QString &b : nomes) {
                const int ab = KVOrdemAlfabetica::Comparar(a, b);
                const int ba = KVOrdemAlfabetica::Comparar(b, a);
                // Zero only for names equal but for capitals; otherwise opposite signs.
                if ((ab == 0) != (a.toLower() == b.toLower()) || (ab < 0) != (ba > 0))
                    ++erros;
            }
    };
    QThread *outra = QThread::create(conferir);
    outra->start();
    conferir();
    outra->wait();
    delete outra;
    EXPECT_EQ(erros, 0);
}

} // namespace system_ordem_alfabetica_test
