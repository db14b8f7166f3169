// C++/CLI: managed classes, properties, events, delegates and generics.
using namespace System;
using namespace System::Collections::Generic;
#using <System.dll>

namespace Shapes {
	// A managed delegate type; the event in Circle uses it.
	public delegate void ChangedHandler(Object^ sender, EventArgs^ e);

	public interface class IShape {
		property double Area { double get(); }
		void Draw();
	};

	public ref class Circle abstract : public IShape {
	public:
		Circle(double r) : radius(r) {}
		property double Area { virtual double get() { return 3.14 * radius * radius; } }
		// An event of the delegate type declared above.
		event ChangedHandler^ Changed;
		virtual void Draw() override sealed;
		static initonly int Sides = 0;
	protected:
		// The ! form declares the finalizer.
		!Circle();
	private:
		double radius;
	};

	// The generic clause and its where constraint belong to the class on the next line.
	generic <typename T> where T : IShape
	public ref class Bag {
	public:
		void Add(T item);
		// An indexed property named default, taking an int index.
		property T default[int] { T get(int i); }
	};

	public value struct Point { int X, Y; };
	public enum class Color : short { Red = 1, Green, Blue };
}

class Old {
public:
	// The older Managed Extensions keywords, used here inside a native class.
	__property int get_Count();
	__property void set_Count(int value);
	__event EventHandler* Clicked;
	__delegate int Compare(Object* a, Object* b);
};
